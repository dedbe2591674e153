#include "game/Infrastructure/Loaders/LevelLoader.h"

#include <utility>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "game/Game/Levels/GameLevel.h"
#include "game/Infrastructure/Loaders/LevelLoadError.h"

namespace Infrastructure::Loaders {

LevelLoader::LevelLoader(std::shared_ptr<Game::Levels::LevelsOrderConfig> levelsOrderConfig,
                         IResourceLoader& resourceLoader, com::velmoor::userprofile::UserProfile& userProfile)
    : _levelsOrderConfig(std::move(levelsOrderConfig)),
      _resourceLoader(resourceLoader),
      _userProfile(userProfile) {}

engine::Task<Game::Levels::GameLevel*> LevelLoader::Load() {
    const std::string name = ChooseName();
    CheckLevelName(name);
    const std::string path = kLevelsFolder + name;
    Game::Levels::GameLevel* level = _resourceLoader.Load<Game::Levels::GameLevel>(path);
    if (!level)
        throw LevelLoadError("Level '" + name + "' (position " + std::to_string(_loadedLevelNumber) +
                             " of the level order) has no resource with a GameLevel at '" + path + "'");
    return engine::FromResult(&engine::Instantiate(*level));
}

std::string LevelLoader::ChooseName() {
    _loadedName = _levelsOrderConfig->levelsOrder[static_cast<size_t>(ChoosePosition())];
    return _loadedName;
}

int32_t LevelLoader::ChoosePosition() {
    const auto count = static_cast<int32_t>(_levelsOrderConfig ? _levelsOrderConfig->levelsOrder.size() : 0);
    if (count == 0) throw LevelLoadError("The level order is empty: LevelsOrderConfig names no level");
    int32_t level = _userProfile.Level();
    if (level < 0) {
        // The profile drops such an index when it loads; anything setting one later must
        // still not send the order out of bounds.
        if (!_reportedNegativeLevel)
            engine::Log::Error("Level index {} is negative; loading the first level of the order", level);
        _reportedNegativeLevel = true;
        level = 0;
    }
    int32_t position;
    if (level < count) {
        position = level;
        _randomLevel = false;
    } else {
        position = _random.Range(0, count);
        _randomLevel = true;
    }
    _loadedLevelNumber = position;
    return position;
}

void LevelLoader::CheckLevelName(const std::string& name) {
    auto reject = [&](const char* why) {
        throw LevelLoadError("Level name '" + name +
                             "' in the level order is not a level resource name: " + why);
    };
    if (name.empty()) reject("it is empty");
    if (name.front() == '/') reject("it starts with '/'");
    if (name.find("..") != std::string::npos) reject("it contains '..'");
    for (char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-' || c == '/';
        if (!allowed) reject("only letters, digits, '_', '-' and '/' are allowed");
    }
}

}  // namespace Infrastructure::Loaders
