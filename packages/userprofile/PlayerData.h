#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "packages/userprofile/ExtendedSaveable.h"

namespace com::velmoor::userprofile {

// The player's facts: the level reached and what is known of the last level played.
// A new record has every number 0, the flag false and no last result.
class PlayerData : public ExtendedSaveable {
public:
    static constexpr std::string_view kTypeTag =
        "com.velmoor.userprofile.PlayerData, com.velmoor.userprofile.runtime";
    std::string_view TypeTag() const override { return kTypeTag; }

    bool DataInitialized() const { return _dataInitialized; }
    // Index of the current level; the first level is 0.
    int32_t Level() const { return _playerLevel; }
    int32_t InstallTime() const { return _installTime; }
    // Whole seconds since 1970-01-01 UTC.
    int32_t StartLevelTime() const { return _startLevelTime; }
    // "win" or "lose"; none before the first finished level.
    const std::optional<std::string>& LastLevelResult() const { return _lastLevelResult; }
    int32_t LastLevelNumber() const { return _lastLevelNumber; }
    float LastLevelProgress() const { return _lastLevelProgress; }

    // Stores the install time and marks the data initialized.
    void SetInstallTime(int32_t installTime);
    void SetPlayerLevel(int32_t level) { _playerLevel = level; }
    void SetStartLevelTime(int32_t startLevelTime) { _startLevelTime = startLevelTime; }
    void SetLastLevelResult(std::optional<std::string> result) { _lastLevelResult = std::move(result); }
    void SetLastLevelNumber(int32_t lastLevelNumber) { _lastLevelNumber = lastLevelNumber; }
    void SetLastLevelProgress(float lastLevelProgress) { _lastLevelProgress = lastLevelProgress; }

protected:
    void WriteMembers(savesystem::Runtime::Base::Json& object) const override;
    void ReadMembers(const savesystem::Runtime::Base::Json& object) override;

private:
    void InitializePlayerData() { _dataInitialized = true; }

    bool _dataInitialized = false;
    int32_t _playerLevel = 0;
    int32_t _installTime = 0;
    int32_t _startLevelTime = 0;
    std::optional<std::string> _lastLevelResult;
    int32_t _lastLevelNumber = 0;
    float _lastLevelProgress = 0;
};

}  // namespace com::velmoor::userprofile
