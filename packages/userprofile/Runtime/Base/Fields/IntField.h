/*
 * A listenable 32-bit integer with the tag that identifies it in a save.
 */
#pragma once
#include <cstdint>
#include <string_view>
#include <utility>

#include "packages/userprofile/SavedField.h"

namespace com::velmoor::userprofile::Runtime::Base::Fields {

class IntField : public SavedField<int32_t> {
public:
    // MapTypeTag embeds this text, so changing it alters the saved map's tag too.
    static constexpr std::string_view kTypeTag =
        "com.velmoor.userprofile.Runtime.Base.Fields.IntField, com.velmoor.userprofile.runtime";

    explicit IntField(int32_t value) : SavedField<int32_t>(std::move(value)) {}
};

}  // namespace com::velmoor::userprofile::Runtime::Base::Fields
