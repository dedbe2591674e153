/*
 * Binds the listenable field to float and supplies the tag its saved entries carry.
 */
#pragma once
#include <string_view>
#include <utility>

#include "packages/userprofile/SavedField.h"

namespace com::velmoor::userprofile::Runtime::Base::Fields {

class FloatField : public SavedField<float> {
public:
    static constexpr std::string_view kTypeTag =
        "com.velmoor.userprofile.Runtime.Base.Fields.FloatField, com.velmoor.userprofile.runtime";

    // Construction stores the value without raising OnValueChanged; only SetValue does.
    explicit FloatField(float value) : SavedField<float>(std::move(value)) {}
};

}  // namespace com::velmoor::userprofile::Runtime::Base::Fields
