#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "packages/savesystem/Runtime/Base/SaveableBase.h"
#include "packages/userprofile/SerializableDictionary.h"

namespace com::velmoor::userprofile {

// Counts of currencies and items under string ids ("Coins" is a currency like any item).
class UserInventory : public savesystem::Runtime::Base::SaveableBase {
public:
    static constexpr std::string_view kTypeTag =
        "com.velmoor.userprofile.UserInventory, com.velmoor.userprofile.runtime";
    static constexpr std::string_view kItemsTypeTag =
        "com.velmoor.userprofile.SerializableDictionary`2[[System.String, mscorlib],[System.Int32, "
        "mscorlib]], "
        "com.velmoor.userprofile.runtime";
    std::string_view TypeTag() const override { return kTypeTag; }

    void InitDefaultData() override { _inventoryItems = {}; }

    // Adds amount (no lower bound), creating the entry at 0 first.
    void AddItem(const std::string& itemId, int32_t amount);
    // 0 when there is no entry; never creates one.
    int32_t GetItemCount(const std::string& itemId) const;
    // Creates the entry at 0 first; refuses (false, count unchanged) a result below 0.
    bool TryUpdateItem(const std::string& itemId, int32_t amount);
    // Sets the count to 0, creating the entry if needed.
    void ResetItem(const std::string& itemId);
    // Whether an entry exists, whatever its count.
    bool HasItem(const std::string& itemId) const;

    const SerializableDictionary<std::string, int32_t>& Items() const { return _inventoryItems; }

protected:
    void WriteMembers(savesystem::Runtime::Base::Json& object) const override;
    void ReadMembers(const savesystem::Runtime::Base::Json& object) override;

private:
    int32_t& Entry(const std::string& itemId);

    SerializableDictionary<std::string, int32_t> _inventoryItems;
};

}  // namespace com::velmoor::userprofile
