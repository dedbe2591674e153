/*
 * Keeps item counts in one insertion-ordered map and converts that map to and from the record's
 * JSON. Changes go through Entry, which makes a missing id real at 0, while lookups leave the map
 * alone. Writing and reading share one type tag, so a saved map passes the check on load.
 */
#include "packages/userprofile/UserInventory.h"

#include <limits>

namespace com::velmoor::userprofile {
using savesystem::Runtime::Base::Json;
using savesystem::Runtime::Base::SaveJson;

// The reference points into the map's storage, so use it before another entry is added or removed,
// which can move the entries.
int32_t& UserInventory::Entry(const std::string& itemId) {
    if (!_inventoryItems.ContainsKey(itemId)) _inventoryItems.Set(itemId, 0);
    return _inventoryItems.Get(itemId);
}

// Counts are 32-bit: a sum beyond that range saturates rather than wrapping to a
// count of the opposite sign.
void UserInventory::AddItem(const std::string& itemId, int32_t amount) {
    int32_t& count = Entry(itemId);
    // Widening comes before the addition, since signed 32-bit overflow is undefined: 2147483647 +
    // 1 becomes 2147483648 here and is then clamped to 2147483647.
    int64_t sum = int64_t{count} + amount;
    if (sum > std::numeric_limits<int32_t>::max()) sum = std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) sum = std::numeric_limits<int32_t>::min();
    count = static_cast<int32_t>(sum);
}

int32_t UserInventory::GetItemCount(const std::string& itemId) const {
    const int32_t* count = _inventoryItems.Find(itemId);
    return count ? *count : 0;
}

bool UserInventory::TryUpdateItem(const std::string& itemId, int32_t amount) {
    // A refused change to an unknown id still leaves its entry at 0, so HasItem turns true.
    int32_t& count = Entry(itemId);
    int64_t sum = int64_t{count} + amount;
    // Below 0 is refused by design; beyond the 32-bit range a count cannot hold it.
    if (sum < 0 || sum > std::numeric_limits<int32_t>::max()) return false;
    count = static_cast<int32_t>(sum);
    return true;
}

void UserInventory::ResetItem(const std::string& itemId) {
    Entry(itemId) = 0;
}

bool UserInventory::HasItem(const std::string& itemId) const {
    return _inventoryItems.ContainsKey(itemId);
}

void UserInventory::WriteMembers(Json& object) const {
    Json items = SaveJson::TaggedObject(kItemsTypeTag);
    for (const auto& [id, count] : _inventoryItems) SaveJson::AppendMember(items, id, count);
    object["inventoryItems"] = std::move(items);
}

void UserInventory::ReadMembers(const Json& object) {
    auto items = object.find("inventoryItems");
    if (items == object.end()) return;
    const std::string path = "/inventoryItems";
    SaveJson::ExpectObject(*items, kItemsTypeTag, path);
    for (const auto& [id, count] : items->items()) {
        // The tag sits among the counts but is a string, not an item.
        if (id == "$type") continue;
        _inventoryItems.Set(id, SaveJson::ReadInt32(count, SaveJson::Child(path, id)));
    }
}

}  // namespace com::velmoor::userprofile
