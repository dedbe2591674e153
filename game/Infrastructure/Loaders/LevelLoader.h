#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/di/Register.h"
#include "game/Game/Levels/LevelsOrderConfig.h"
#include "game/Game/Levels/Progress/LevelProgress.h"
#include "game/Infrastructure/Loaders/ILevelLoader.h"
#include "game/Infrastructure/Loaders/IResourceLoader.h"
#include "game/Infrastructure/Loaders/LevelNames.h"
#include "packages/ads/Runtime/Ads/Analytics/ILevelAnalyticsDataProvider.h"
#include "packages/userprofile/UserProfile.h"

namespace Infrastructure::Loaders {

// Picks the level from the profile's level index and the level order, or at random past
// the end of the order, and instantiates it into the current scene. Lives for the whole
// run, so the random picks continue across scene reloads and repeat at every launch.
// During a replay it places the replayed level instead, drawing nothing.
class LevelLoader : public ILevelLoader,
                    public com::velmoor::ads::Runtime::Ads::Analytics::ILevelAnalyticsDataProvider {
public:
    static constexpr uint32_t kRandomSeed = 5;

    DI_INJECT(LevelLoader(std::shared_ptr<Game::Levels::LevelsOrderConfig> levelsOrderConfig,
                          IResourceLoader& resourceLoader,
                          com::velmoor::userprofile::UserProfile& userProfile,
                          Game::Levels::Progress::LevelProgress& levelProgress));

    engine::Task<Game::Levels::GameLevel*> Load() override;

    bool RandomLevel() const override { return _randomLevel; }
    int32_t LoadedLevelNumber() const override { return _loadedLevelNumber; }
    // The name of the level picked by the last load; empty before the first.
    const std::string& LoadedName() const { return _loadedName; }

    // A copy of the named level. One that is missing, or whose file does not parse or build,
    // throws LevelLoadError naming the level as `described` says (the player sees the same
    // error screen for both).
    static Game::Levels::GameLevel& InstantiateLevel(IResourceLoader& resourceLoader, const std::string& name,
                                                     const std::string& described);

private:
    std::string ChooseName();
    int32_t ChoosePosition();

    std::shared_ptr<Game::Levels::LevelsOrderConfig> _levelsOrderConfig;
    IResourceLoader& _resourceLoader;
    com::velmoor::userprofile::UserProfile& _userProfile;
    Game::Levels::Progress::LevelProgress& _levelProgress;
    std::string _loadedName;
    engine::Random _random{kRandomSeed};
    int32_t _loadedLevelNumber = 0;
    bool _randomLevel = false;
    bool _reportedNegativeLevel = false;
};
DI_REGISTER(LevelLoader, ILevelLoader,
            com::velmoor::ads::Runtime::Ads::Analytics::ILevelAnalyticsDataProvider);

}  // namespace Infrastructure::Loaders
