#pragma once
#include <string>
#include <string_view>

#include "packages/savesystem/Runtime/Base/SaveableBase.h"
#include "packages/userprofile/Runtime/Base/Fields/BooleanFieldsContainer.h"
#include "packages/userprofile/Runtime/Base/Fields/FloatFieldsContainer.h"
#include "packages/userprofile/Runtime/Base/Fields/IntFieldsContainer.h"
#include "packages/userprofile/Runtime/Base/Fields/StringFieldsContainer.h"

namespace com::velmoor::userprofile {

// A record with one field container per value type, so it can carry any number of extra
// saved values without a change of class.
class ExtendedSaveable : public savesystem::Runtime::Base::SaveableBase {
public:
    Runtime::Base::Fields::IntFieldsContainer& IntFields() const { return *_intFields; }
    Runtime::Base::Fields::FloatFieldsContainer& FloatFields() const { return *_floatFields; }
    Runtime::Base::Fields::BooleanFieldsContainer& BooleanFields() const { return *_booleanFields; }
    Runtime::Base::Fields::StringFieldsContainer& StringFields() const { return *_stringFields; }

protected:
    ExtendedSaveable();

    // "intFields" ... "stringFields".
    void WriteFieldContainers(savesystem::Runtime::Base::Json& object) const;
    // Their read-only mirrors "IntFields" ... "StringFields".
    void WriteFieldContainerMirrors(savesystem::Runtime::Base::Json& object) const;
    // Reads member key into its container when it is one of the containers or their
    // mirrors (a mirror fills the same container again); false for any other key.
    bool ReadFieldContainer(std::string_view key, const savesystem::Runtime::Base::Json& value,
                            const std::string& path);

    void WriteMembers(savesystem::Runtime::Base::Json& object) const override;
    void ReadMembers(const savesystem::Runtime::Base::Json& object) override;

private:
    std::unique_ptr<Runtime::Base::Fields::IntFieldsContainer> _intFields;
    std::unique_ptr<Runtime::Base::Fields::FloatFieldsContainer> _floatFields;
    std::unique_ptr<Runtime::Base::Fields::BooleanFieldsContainer> _booleanFields;
    std::unique_ptr<Runtime::Base::Fields::StringFieldsContainer> _stringFields;
};

}  // namespace com::velmoor::userprofile
