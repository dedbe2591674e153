/*
 * A listenable string with the tag that identifies it in a save.
 */
#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "packages/userprofile/SavedField.h"

namespace com::velmoor::userprofile::Runtime::Base::Fields {

class StringField : public SavedField<std::string> {
public:
    static constexpr std::string_view kTypeTag =
        "com.velmoor.userprofile.Runtime.Base.Fields.StringField, com.velmoor.userprofile.runtime";

    // Taken by value and moved on, so a caller's temporary reaches the field without a copy.
    explicit StringField(std::string value) : SavedField<std::string>(std::move(value)) {}
};

}  // namespace com::velmoor::userprofile::Runtime::Base::Fields
