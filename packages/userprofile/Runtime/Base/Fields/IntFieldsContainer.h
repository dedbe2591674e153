/*
 * Fixes the generic field container to 32-bit integers and leaves all storage and JSON work to the
 * template.
 */
#pragma once
#include <string_view>

#include "packages/userprofile/Runtime/Base/Fields/FieldsContainer.h"
#include "packages/userprofile/Runtime/Base/Fields/IntField.h"

namespace com::velmoor::userprofile::Runtime::Base::Fields {

class IntFieldsContainer : public FieldsContainer<IntField, int32_t> {
public:
    // Written as the container's "$type" and expected again by Populate, so saving and loading
    // must agree on it.
    static constexpr std::string_view kTypeTag =
        "com.velmoor.userprofile.Runtime.Base.Fields.IntFieldsContainer, com.velmoor.userprofile.runtime";

    IntFieldsContainer() = default;
    std::string_view TypeTag() const override { return kTypeTag; }
};

}  // namespace com::velmoor::userprofile::Runtime::Base::Fields
