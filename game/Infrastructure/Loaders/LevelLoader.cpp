/*
 * Picks the next level and places a copy of it in the current scene. Load first chooses a position
 * and its name, checks the name, tells LevelProgress, and then finds the template, checks its
 * navigation meshes and copies it. The choice leaves the name, position and random flag in
 * members, which the getters report until the next load. An unusable order or level resource comes
 * out as LevelLoadError.
 */
#include "game/Infrastructure/Loaders/LevelLoader.h"

#include <utility>

#include "engine/assets/AssetError.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/Game/Levels/GameLevel.h"
#include "game/Infrastructure/Loaders/LevelLoadError.h"

namespace Infrastructure::Loaders {

// The config is held by shared ownership, but the other three are kept as references and must
// outlive the loader.
LevelLoader::LevelLoader(std::shared_ptr<Game::Levels::LevelsOrderConfig> levelsOrderConfig,
                         IResourceLoader& resourceLoader, com::velmoor::userprofile::UserProfile& userProfile,
                         Game::Levels::Progress::LevelProgress& levelProgress)
    : _levelsOrderConfig(std::move(levelsOrderConfig)),
      _resourceLoader(resourceLoader),
      _userProfile(userProfile),
      _levelProgress(levelProgress) {}

engine::Task<Game::Levels::GameLevel*> LevelLoader::Load() {
    const std::string name = ChooseName();
    LevelNames::Check(name);
    _levelProgress.OnLevelLoaded(name);
    // The copy is made before the task exists, so an error is thrown by the call to Load itself
    // and not carried in the task.
    return engine::FromResult(&InstantiateLevel(
        _resourceLoader, name, "(position " + std::to_string(_loadedLevelNumber) + " of the level order)"));
}

Game::Levels::GameLevel& LevelLoader::InstantiateLevel(IResourceLoader& resourceLoader,
                                                       const std::string& name,
                                                       const std::string& described) {
    const std::string path = LevelNames::kLevelsFolder + name;
    const std::string level = "Level '" + name + "' " + described;
    // LevelLoadError does not derive from AssetError, so the two throws inside pass the catch
    // below with their own messages; only asset errors are reworded.
    try {
        Game::Levels::GameLevel* found = resourceLoader.Load<Game::Levels::GameLevel>(path);
        if (!found) throw LevelLoadError(level + " has no resource with a GameLevel at '" + path + "'");
        // Without its navigation mesh nobody in the level could walk: refused before placing it.
        for (const auto* surface : found->gameObject().GetComponentsInChildren<engine::NavMeshSurface>(true))
            if (std::string problem = surface->BakeProblem(); !problem.empty())
                throw LevelLoadError(level +
                                     " cannot be loaded: its navigation mesh cannot be baked: " + problem);
        return engine::Instantiate(*found);
    } catch (const engine::AssetError& e) {
        throw LevelLoadError(level + " cannot be loaded: " + e.what());
    }
}

std::string LevelLoader::ChooseName() {
    _loadedName = _levelsOrderConfig->levelsOrder[static_cast<size_t>(ChoosePosition())];
    return _loadedName;
}

int32_t LevelLoader::ChoosePosition() {
    // A null config counts as an order of no names and meets the same error as an empty one.
    const auto count = static_cast<int32_t>(_levelsOrderConfig ? _levelsOrderConfig->levelsOrder.size() : 0);
    if (count == 0) throw LevelLoadError("The level order is empty: LevelsOrderConfig names no level");
    // A replay position beyond the present order, say 7 when it has 5 names, is ignored and the
    // profile's level decides.
    if (const auto& replay = _levelProgress.CurrentReplay(); replay && replay->position < count) {
        _randomLevel = false;
        _loadedLevelNumber = replay->position;
        return replay->position;
    }
    int32_t level = _userProfile.Level();
    if (level < 0) {
        // The profile drops such an index when it loads; anything setting one later must
        // still not send the order out of bounds.
        if (!_reportedNegativeLevel)
            engine::Log::Error("Level index {} is negative; loading the first level of the order", level);
        // Kept for the loader's lifetime: later loads fall back to the first level again without
        // repeating the log line.
        _reportedNegativeLevel = true;
        level = 0;
    }
    int32_t position;
    // With 10 names, level 3 gives position 3 and level 9 the last name, while level 10 or more is
    // drawn at random.
    if (level < count) {
        position = level;
        _randomLevel = false;
    } else {
        // Replays and levels within the order never reach this draw, so they do not shift the
        // seeded sequence.
        position = _random.Range(0, count);
        _randomLevel = true;
    }
    // Records the position picked, not the profile's level: at level 12 of 10 names, a draw of 4
    // reports 4 with the random flag set.
    _loadedLevelNumber = position;
    return position;
}

}  // namespace Infrastructure::Loaders
