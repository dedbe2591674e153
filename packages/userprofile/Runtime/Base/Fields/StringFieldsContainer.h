/*
 * Fixes the generic field container to string values, with the template doing the rest.
 */
#pragma once
#include <string_view>

#include "packages/userprofile/Runtime/Base/Fields/FieldsContainer.h"
#include "packages/userprofile/Runtime/Base/Fields/StringField.h"

namespace com::velmoor::userprofile::Runtime::Base::Fields {

// An entry that lacks "Value" and one whose "Value" is null both load as an empty string.
class StringFieldsContainer : public FieldsContainer<StringField, std::string> {
public:
    static constexpr std::string_view kTypeTag =
        "com.velmoor.userprofile.Runtime.Base.Fields.StringFieldsContainer, com.velmoor.userprofile.runtime";

    StringFieldsContainer() = default;
    std::string_view TypeTag() const override { return kTypeTag; }
};

}  // namespace com::velmoor::userprofile::Runtime::Base::Fields
