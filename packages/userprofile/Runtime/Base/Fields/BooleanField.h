/*
 * Gives a listenable bool the type tag that FieldsContainer writes into each saved entry and into
 * the tag of the map around them.
 */
#pragma once
#include <string_view>
#include <utility>

#include "packages/userprofile/SavedField.h"

namespace com::velmoor::userprofile::Runtime::Base::Fields {

class BooleanField : public SavedField<bool> {
public:
    static constexpr std::string_view kTypeTag =
        "com.velmoor.userprofile.Runtime.Base.Fields.BooleanField, com.velmoor.userprofile.runtime";

    explicit BooleanField(bool value) : SavedField<bool>(std::move(value)) {}
};

}  // namespace com::velmoor::userprofile::Runtime::Base::Fields
