#include "packages/userprofile/UserProfile.h"

#include "engine/core/Log.h"

namespace com::velmoor::userprofile {

UserProfile::UserProfile(savesystem::Runtime::Base::DataContainer& dataContainer)
    : DataContainer(dataContainer),
      Inventory(dataContainer.Get<userprofile::UserInventory>()),
      PlayerData(dataContainer.Get<userprofile::PlayerData>()) {
    // A save file is outside input: the level index picks a level from the level order and
    // is counted on from, so one no run can reach is dropped here, once, for every user.
    if (const int32_t level = PlayerData.Level(); level < 0 || level > kMaxLevel) {
        engine::Log::Error("Saved level index {} is outside 0..{}; starting again from the first level",
                           level, kMaxLevel);
        PlayerData.SetPlayerLevel(0);
    }
}

bool UserProfile::TryUpdateWallet(const std::string& currency, int32_t amount) {
    if (!Inventory.TryUpdateItem(currency, amount)) return false;
    OnWalletUpdate.Invoke();
    return true;
}

void UserProfile::ResetWallet(const std::string& currency) {
    Inventory.ResetItem(currency);
    OnWalletUpdate.Invoke();
}

void UserProfile::ResetItem(const std::string& itemId) {
    Inventory.ResetItem(itemId);
    OnInventoryUpdated.Invoke();
}

bool UserProfile::TryUpdateItem(const std::string& itemId, int32_t amount) {
    if (!Inventory.TryUpdateItem(itemId, amount)) return false;
    OnInventoryUpdated.Invoke();
    return true;
}

void UserProfile::AddItem(const std::string& itemId, int32_t count) {
    Inventory.AddItem(itemId, count);
    OnInventoryUpdated.Invoke();
}

}  // namespace com::velmoor::userprofile
