/*
 * Fixes the generic field container to bool values; adding, lookup, saving and loading come from
 * the template.
 */
#pragma once
#include <string_view>

#include "packages/userprofile/Runtime/Base/Fields/BooleanField.h"
#include "packages/userprofile/Runtime/Base/Fields/FieldsContainer.h"

namespace com::velmoor::userprofile::Runtime::Base::Fields {

class BooleanFieldsContainer : public FieldsContainer<BooleanField, bool> {
public:
    static constexpr std::string_view kTypeTag =
        "com.velmoor.userprofile.Runtime.Base.Fields.BooleanFieldsContainer, com.velmoor.userprofile.runtime";

    BooleanFieldsContainer() = default;
    // The template reaches the container's tag through this virtual call, but reads the field
    // class's tag statically.
    std::string_view TypeTag() const override { return kTypeTag; }
};

}  // namespace com::velmoor::userprofile::Runtime::Base::Fields
