/*
 * Fixes the generic field container to float values, which the template converts through the float
 * form of FieldValueJson.
 */
#pragma once
#include <string_view>

#include "packages/userprofile/Runtime/Base/Fields/FieldsContainer.h"
#include "packages/userprofile/Runtime/Base/Fields/FloatField.h"

namespace com::velmoor::userprofile::Runtime::Base::Fields {

class FloatFieldsContainer : public FieldsContainer<FloatField, float> {
public:
    // Names the container itself; the entries inside it carry FloatField's tag.
    static constexpr std::string_view kTypeTag =
        "com.velmoor.userprofile.Runtime.Base.Fields.FloatFieldsContainer, com.velmoor.userprofile.runtime";

    FloatFieldsContainer() = default;
    std::string_view TypeTag() const override { return kTypeTag; }
};

}  // namespace com::velmoor::userprofile::Runtime::Base::Fields
