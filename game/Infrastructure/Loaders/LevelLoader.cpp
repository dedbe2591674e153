#include "game/Infrastructure/Loaders/LevelLoader.h"

#include <utility>

#include "engine/assets/AssetError.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/Game/Levels/GameLevel.h"
#include "game/Infrastructure/Loaders/LevelLoadError.h"

namespace Infrastructure::Loaders {

LevelLoader::LevelLoader(std::shared_ptr<Game::Levels::LevelsOrderConfig> levelsOrderConfig,
                         IResourceLoader& resourceLoader, com::velmoor::userprofile::UserProfile& userProfile)
    : _levelsOrderConfig(std::move(levelsOrderConfig)),
      _resourceLoader(resourceLoader),
      _userProfile(userProfile) {}

LevelLoader::LevelLoader(std::shared_ptr<Game::Levels::LevelsOrderConfig> levelsOrderConfig,
                         IResourceLoader& resourceLoader, com::velmoor::userprofile::UserProfile& userProfile,
                         DevelopmentLevel* developmentLevel)
    : LevelLoader(std::move(levelsOrderConfig), resourceLoader, userProfile) {
    _developmentLevel = developmentLevel;
}

engine::Task<Game::Levels::GameLevel*> LevelLoader::Load() {
    const std::string name = ChooseName();
    CheckLevelName(name);
    const std::string path = kLevelsFolder + name;
    const bool named = _developmentLevel && !_developmentLevel->Position();
    const std::string level =
        "Level '" + name + "'" +
        (named ? " (named on the command line)"
               : " (position " + std::to_string(_loadedLevelNumber) + " of the level order)");
    // A level file that does not parse or build is as unplayable as a missing one, and the
    // player is told the same way.
    try {
        Game::Levels::GameLevel* found = _resourceLoader.Load<Game::Levels::GameLevel>(path);
        if (!found) throw LevelLoadError(level + " has no resource with a GameLevel at '" + path + "'");
        // Without its navigation mesh nobody in the level could walk: refused before placing it.
        for (const auto* surface : found->gameObject().GetComponentsInChildren<engine::NavMeshSurface>(true))
            if (std::string problem = surface->BakeProblem(); !problem.empty())
                throw LevelLoadError(level +
                                     " cannot be loaded: its navigation mesh cannot be baked: " + problem);
        return engine::FromResult(&engine::Instantiate(*found));
    } catch (const engine::AssetError& e) {
        throw LevelLoadError(level + " cannot be loaded: " + e.what());
    }
}

std::string LevelLoader::ChooseName() {
    std::string name;
    if (_developmentLevel && !_developmentLevel->Position()) {
        name = _developmentLevel->Name();
        _loadedLevelNumber = 0;
        _randomLevel = false;
    } else {
        name = _levelsOrderConfig->levelsOrder[static_cast<size_t>(ChoosePosition())];
    }
    if (_developmentLevel) _developmentLevel->SetLoadedName(name);
    return name;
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
