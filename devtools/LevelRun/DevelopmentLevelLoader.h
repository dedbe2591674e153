#pragma once
#include "devtools/LevelRun/DevelopmentLevel.h"
#include "engine/di/Register.h"
#include "game/Infrastructure/Loaders/ILevelLoader.h"
#include "game/Infrastructure/Loaders/IResourceLoader.h"
#include "game/Infrastructure/Loaders/LevelLoader.h"
#include "packages/ads/Runtime/Ads/Analytics/ILevelAnalyticsDataProvider.h"

namespace Infrastructure::Development {

// The level loader of a development run, wrapped round the game's own: a level of the
// level order is the game's pick (the run's start step moved the profile's index to it),
// a level outside the order is loaded by name at every load. Either way it notes which
// level it loaded, for the file watcher.
class DevelopmentLevelLoader
    : public Loaders::ILevelLoader,
      public com::velmoor::ads::Runtime::Ads::Analytics::ILevelAnalyticsDataProvider {
public:
    DI_INJECT(DevelopmentLevelLoader(Loaders::LevelLoader& product, Loaders::IResourceLoader& resourceLoader,
                                     DevelopmentLevel& level))
        : _product(product), _resourceLoader(resourceLoader), _level(level) {}

    engine::Task<Game::Levels::GameLevel*> Load() override;

    bool RandomLevel() const override { return !Named() && _product.RandomLevel(); }
    int32_t LoadedLevelNumber() const override { return Named() ? 0 : _product.LoadedLevelNumber(); }

private:
    bool Named() const { return !_level.Position(); }

    Loaders::LevelLoader& _product;
    Loaders::IResourceLoader& _resourceLoader;
    DevelopmentLevel& _level;
};
DI_REGISTER(DevelopmentLevelLoader, Loaders::ILevelLoader,
            com::velmoor::ads::Runtime::Ads::Analytics::ILevelAnalyticsDataProvider);

}  // namespace Infrastructure::Development
