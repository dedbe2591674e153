/*
 * Keeps the won levels in a map by number and turns that map into tagged JSON and back. Reading
 * checks an entry before storing it and throws SaveFormatError with the path of the bad value, so
 * a number out of range, a repeated number or too many stars stops the read. Entries stored before
 * the failure stay in the map.
 */
#include "game/Game/Levels/Progress/PlayedLevels.h"

#include <algorithm>

#include "packages/userprofile/UserProfile.h"

namespace Game::Levels::Progress {

using com::velmoor::savesystem::Runtime::Base::Json;
using com::velmoor::savesystem::Runtime::Base::SaveFormatError;
using com::velmoor::savesystem::Runtime::Base::SaveJson;

const PlayedLevels::Level* PlayedLevels::Find(int32_t number) const {
    auto it = _levels.find(number);
    return it == _levels.end() ? nullptr : &it->second;
}

void PlayedLevels::RecordWin(int32_t number, const std::string& name, int32_t stars) {
    // A missing level is created here with 0 stars, so even a win with 0 stars is recorded. Stored
    // 2 and new 5 gives 3; a new 1 leaves 2, yet the name is still replaced.
    Level& level = _levels[number];
    level.name = name;
    level.bestStars = std::max(level.bestStars, std::clamp(stars, 0, kMaxStars));
}

void PlayedLevels::WriteMembers(Json& object) const {
    Json values = Json::array();
    for (const auto& [number, level] : _levels) {
        Json entry = SaveJson::TaggedObject(kLevelTypeTag);
        entry["level"] = number;
        entry["name"] = level.name;
        entry["bestStars"] = level.bestStars;
        values.push_back(std::move(entry));
    }
    object["levels"] = SaveJson::TaggedArray(kLevelsTypeTag, std::move(values));
}

void PlayedLevels::ReadMembers(const Json& object) {
    auto levels = object.find("levels");
    // A record without this member adds no levels and is not an error.
    if (levels == object.end()) return;
    const Json& values = SaveJson::ExpectArray(*levels, kLevelsTypeTag, "/levels");
    for (size_t i = 0; i < values.size(); ++i) ReadLevel(values[i], "/levels/$values/" + std::to_string(i));
}

void PlayedLevels::ReadLevel(const Json& entry, const std::string& path) {
    SaveJson::ExpectObject(entry, kLevelTypeTag, path);
    // The explicit return type keeps this a reference into entry; a plain auto return would copy
    // the Json value.
    auto member = [&](const char* key) -> const Json& {
        auto it = entry.find(key);
        if (it == entry.end()) throw SaveFormatError(SaveJson::Child(path, key) + ": missing");
        return *it;
    };
    const std::string numberPath = SaveJson::Child(path, "level");
    const int32_t number = SaveJson::ReadInt32(member("level"), numberPath);
    if (number < 0 || number > com::velmoor::userprofile::UserProfile::kMaxLevel)
        throw SaveFormatError(numberPath + ": " + std::to_string(number) + " is not a level number");
    if (_levels.count(number))
        throw SaveFormatError(numberPath + ": level " + std::to_string(number) + " is listed twice");
    const std::string starsPath = SaveJson::Child(path, "bestStars");
    const int32_t stars = SaveJson::ReadInt32(member("bestStars"), starsPath);
    if (stars < 0 || stars > kMaxStars)
        throw SaveFormatError(starsPath + ": " + std::to_string(stars) + " is not a star count (0 to 3)");
    // The right side of the assignment is evaluated first, so a bad name throws before the map
    // gains an empty level under this number.
    _levels[number] = Level{SaveJson::ReadString(member("name"), SaveJson::Child(path, "name")), stars};
}

}  // namespace Game::Levels::Progress
