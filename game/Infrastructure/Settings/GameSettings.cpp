/*
 * Moves the four optional sound settings to and from the save's JSON object, one helper for each
 * direction and type. An empty setting is not written, and a missing member leaves its field
 * untouched, so "never set" survives a save and a load.
 */
#include "game/Infrastructure/Settings/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Infrastructure::Settings {
using com::velmoor::savesystem::Runtime::Base::Json;
using com::velmoor::savesystem::Runtime::Base::SaveJson;
namespace {

void WriteBool(Json& object, const char* key, const std::optional<bool>& value) {
    // Tests whether a value is present, not whether it is true: a stored false is written too.
    if (value) object[key] = *value;
}
void WriteVolume(Json& object, const char* key, const std::optional<float>& value) {
    if (value) object[key] = SaveJson::WriteFloat(*value);
}
void ReadBool(const Json& object, const char* key, std::optional<bool>& value) {
    if (auto it = object.find(key); it != object.end())
        value = SaveJson::ReadBool(*it, std::string("/") + key);
}
void ReadVolume(const Json& object, const char* key, std::optional<float>& value) {
    auto it = object.find(key);
    if (it == object.end()) return;
    const float read = SaveJson::ReadFloat(*it, std::string("/") + key);
    // The NaN test comes first because clamp compares, and comparisons with NaN are false, so it
    // would pass through. A saved 1.5 becomes 1.
    if (!std::isnan(read)) value = std::clamp(read, 0.0f, 1.0f);
}

}  // namespace

void GameSettings::WriteMembers(Json& object) const {
    WriteBool(object, "effectsOn", effectsOn);
    WriteVolume(object, "effectsVolume", effectsVolume);
    WriteBool(object, "musicOn", musicOn);
    WriteVolume(object, "musicVolume", musicVolume);
}

void GameSettings::ReadMembers(const Json& object) {
    ReadBool(object, "effectsOn", effectsOn);
    ReadVolume(object, "effectsVolume", effectsVolume);
    ReadBool(object, "musicOn", musicOn);
    ReadVolume(object, "musicVolume", musicVolume);
}

}  // namespace Infrastructure::Settings
