/*
 * Binds a single LevelLoader under two interfaces, so that the code loading levels and the
 * analytics code reading the level's number and random flag share the same object and its last
 * pick.
 */
#include "game/Infrastructure/Installers/LevelLoaderInstaller.h"

#include "engine/di/Register.h"
#include "game/Infrastructure/Loaders/LevelLoader.h"

namespace Infrastructure::Installers {

namespace Ads = com::velmoor::ads::Runtime::Ads;

using engine::di::DiContainer;

void LevelLoaderInstaller::InstallBindings(DiContainer& container) {
    container.Bind<Loaders::ILevelLoader, Ads::Analytics::ILevelAnalyticsDataProvider>()
        .To<Loaders::LevelLoader>()
        .AsSingle();
}

DI_INSTALLER(LevelLoaderInstaller);

}  // namespace Infrastructure::Installers
