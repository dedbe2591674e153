#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/di/Register.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/PlayerData.h"
#include "packages/userprofile/UserInventory.h"

namespace com::velmoor::userprofile {

// The game's one access point to the player's persistent state, over the UserInventory
// and PlayerData records. Changes are made in memory; the save system writes them.
class UserProfile {
public:
    // The highest level index: one below the 32-bit limit, so the 1-based level number
    // shown to the player still fits.
    static constexpr int32_t kMaxLevel = std::numeric_limits<int32_t>::max() - 1;

    // Requests UserInventory, then PlayerData, which loads or creates their files. A saved
    // level index outside 0..kMaxLevel is logged and replaced by the first level's, 0.
    DI_INJECT(UserProfile(savesystem::Runtime::Base::DataContainer& dataContainer));
    virtual ~UserProfile() = default;
    UserProfile(const UserProfile&) = delete;
    UserProfile& operator=(const UserProfile&) = delete;

    int32_t Level() const { return PlayerData.Level(); }
    int32_t InstallTime() const { return PlayerData.InstallTime(); }
    bool DataInitialized() const { return PlayerData.DataInitialized(); }
    int32_t LastLevelNumber() const { return PlayerData.LastLevelNumber(); }
    int32_t StartLevelTime() const { return PlayerData.StartLevelTime(); }
    const std::optional<std::string>& LastLevelResult() const { return PlayerData.LastLevelResult(); }
    float LastLevelProgress() const { return PlayerData.LastLevelProgress(); }

    int32_t GetCurrencyCount(const std::string& currency) const { return Inventory.GetItemCount(currency); }
    int32_t GetItemCount(const std::string& itemId) const { return Inventory.GetItemCount(itemId); }
    // Raises OnWalletUpdate when the change is accepted.
    bool TryUpdateWallet(const std::string& currency, int32_t amount);
    void ResetWallet(const std::string& currency);

    bool HasItem(const std::string& itemId) const { return Inventory.HasItem(itemId); }
    void ResetItem(const std::string& itemId);
    // Raises OnInventoryUpdated when the change is accepted.
    bool TryUpdateItem(const std::string& itemId, int32_t amount);
    void AddItem(const std::string& itemId, int32_t count);

    void SetInstallTime(int32_t installTime) { PlayerData.SetInstallTime(installTime); }
    // Stays at kMaxLevel once there.
    void UpPlayerLevel() {
        if (PlayerData.Level() < kMaxLevel) PlayerData.SetPlayerLevel(PlayerData.Level() + 1);
    }
    void SetLastLevelResult(std::optional<std::string> lastLevelResult) {
        PlayerData.SetLastLevelResult(std::move(lastLevelResult));
    }
    void SetLastLevelProgress(float progress) { PlayerData.SetLastLevelProgress(progress); }
    void SetLastLevelNumber(int32_t lastLevelNumber) { PlayerData.SetLastLevelNumber(lastLevelNumber); }
    void SetStartLevelTime(int32_t startLevelTime) { PlayerData.SetStartLevelTime(startLevelTime); }

    engine::Event<engine::OwnedBy<UserProfile>> OnWalletUpdate;
    engine::Event<engine::OwnedBy<UserProfile>> OnInventoryUpdated;

protected:
    savesystem::Runtime::Base::DataContainer& DataContainer;
    userprofile::UserInventory& Inventory;
    userprofile::PlayerData& PlayerData;
};

}  // namespace com::velmoor::userprofile
