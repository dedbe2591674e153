/*
 * Binds what a development run uses in place of the game's own services, plus the objects that
 * belong to the run alone. The DevelopmentLevel made here carries the requested name and is what
 * the level loader reads and notes its last load in.
 */
#include "devtools/LevelRun/LevelRunInstaller.h"

#include <memory>

#include "devtools/LevelRun/DevelopmentLevel.h"
#include "devtools/LevelRun/DevelopmentLevelLoader.h"
#include "devtools/LevelRun/LevelRunStart.h"
#include "devtools/LevelRun/LevelWatcher.h"
#include "packages/analytics/AnalyticsService.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"

namespace Infrastructure::Development {

using com::velmoor::savesystem::Runtime::Base::DataContainer;

void LevelRunInstaller::InstallBindings(engine::di::DiContainer& container) {
    container.Bind<DataContainer>().FromInstance(
        std::make_shared<DataContainer>(DataContainer::Access::ReadOnly));
    container.Bind<com::velmoor::analytics::AnalyticsService>()
        .FromNewComponentOnNewGameObject()
        .WithGameObjectName("Analytics Service")
        .AsSingle()
        .WithStartHook();
    // Bound as a ready instance because its constructor takes the level's name, which comes from
    // the command line.
    container.Bind<DevelopmentLevel>().FromInstance(std::make_shared<DevelopmentLevel>(_level));
    // The game's loader, wrapped: the run skips the game's binding of its interfaces.
    container.Bind<Loaders::LevelLoader>().AsSingle();
    // The wrapper asks for the game's loader by its concrete type, so resolving ILevelLoader leads
    // to the wrapper and from there to LevelLoader without going round in a circle.
    container
        .Bind<Loaders::ILevelLoader,
              com::velmoor::ads::Runtime::Ads::Analytics::ILevelAnalyticsDataProvider>()
        .To<DevelopmentLevelLoader>()
        .AsSingle();
    container.Bind<LevelRunStart>().AsSingle().WithStartHook();
    // Without the watch option no watcher is bound at all.
    if (_watch) container.BindInterfacesAndSelfTo<LevelWatcher>().AsSingle();
}

}  // namespace Infrastructure::Development
