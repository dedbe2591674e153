/*
 * Binds what a run started directly in one level needs. LevelRunStart and LevelWatcher both take
 * the DevelopmentLevel bound here by reference, so they work on one shared object and what one
 * sets there the other sees.
 */
#include "game/Infrastructure/Development/LevelRunInstaller.h"

#include <memory>

#include "game/Infrastructure/Development/LevelRunStart.h"
#include "game/Infrastructure/Development/LevelWatcher.h"
#include "game/Infrastructure/Loaders/DevelopmentLevel.h"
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
    container.Bind<Loaders::DevelopmentLevel>().FromInstance(
        std::make_shared<Loaders::DevelopmentLevel>(_level));
    container.Bind<LevelRunStart>().AsSingle().WithStartHook();
    // Binding the interfaces as well lets the container run the watcher's start, tick and dispose
    // hooks.
    if (_watch) container.BindInterfacesAndSelfTo<LevelWatcher>().AsSingle();
}

}  // namespace Infrastructure::Development
