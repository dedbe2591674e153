/*
 * Binds one AdsBootstraper, created eagerly because its own Start method does the work.
 */
#include "game/Infrastructure/AdsBootstrapInstaller.h"

#include "game/Infrastructure/AdsBootstraper.h"

namespace Infrastructure {

void AdsBootstrapInstaller::InstallBindings(engine::di::DiContainer& container) {
    container.Bind<AdsBootstraper>().FromNewComponentOnNewGameObject().AsSingle().Eager();
}

}  // namespace Infrastructure
