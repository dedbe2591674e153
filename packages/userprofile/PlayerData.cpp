/*
 * Maps the player's facts to JSON and back. Writing emits the lower-case members, then the field
 * containers, then capitalised mirrors of both. Reading walks the keys of the object, takes the
 * lower-case members itself and passes every other key to the inherited container reader.
 */
#include "packages/userprofile/PlayerData.h"

namespace com::velmoor::userprofile {
using savesystem::Runtime::Base::Json;
using savesystem::Runtime::Base::SaveJson;

void PlayerData::SetInstallTime(int32_t installTime) {
    _installTime = installTime;
    // Besides a load, this is the one place that sets the flag, and any install time sets it, 0
    // included.
    InitializePlayerData();
}

void PlayerData::WriteMembers(Json& object) const {
    object["dataInitialized"] = _dataInitialized;
    object["level"] = _playerLevel;
    object["installTime"] = _installTime;
    object["startLevelTime"] = _startLevelTime;
    // No result yet is a state of its own, so this goes through the nullable form, matching
    // ReadNullableString on load.
    object["lastLevelResult"] = SaveJson::WriteNullableString(_lastLevelResult);
    object["lastLevelNumber"] = _lastLevelNumber;
    object["lastLevelProgress"] = SaveJson::WriteFloat(_lastLevelProgress);
    WriteFieldContainers(object);
    // Read-only mirrors of the fields above; a reader skips them.
    object["DataInitialized"] = _dataInitialized;
    object["InstallTime"] = _installTime;
    object["Level"] = _playerLevel;
    object["StartLevelTime"] = _startLevelTime;
    object["LastLevelResult"] = SaveJson::WriteNullableString(_lastLevelResult);
    object["LastLevelNumber"] = _lastLevelNumber;
    object["LastLevelProgress"] = SaveJson::WriteFloat(_lastLevelProgress);
    // Unlike the plain mirrors above, these are read back, since ReadFieldContainer accepts both
    // spellings.
    WriteFieldContainerMirrors(object);
}

void PlayerData::ReadMembers(const Json& object) {
    for (const auto& [key, value] : object.items()) {
        const std::string path = SaveJson::Child("", key);
        // Matching is case-sensitive: "level" sets the player level, while "Level" falls through
        // to ReadFieldContainer, which returns false and changes nothing.
        if (key == "dataInitialized")
            _dataInitialized = SaveJson::ReadBool(value, path);
        else if (key == "level")
            _playerLevel = SaveJson::ReadInt32(value, path);
        else if (key == "installTime")
            _installTime = SaveJson::ReadInt32(value, path);
        else if (key == "startLevelTime")
            _startLevelTime = SaveJson::ReadInt32(value, path);
        else if (key == "lastLevelResult")
            _lastLevelResult = SaveJson::ReadNullableString(value, path);
        else if (key == "lastLevelNumber")
            _lastLevelNumber = SaveJson::ReadInt32(value, path);
        else if (key == "lastLevelProgress")
            _lastLevelProgress = SaveJson::ReadFloat(value, path);
        else
            ReadFieldContainer(key, value, path);
    }
}

}  // namespace com::velmoor::userprofile
