/*
 * Binds the LoadingScreen component that already stands in the loading scene, under its class and
 * its interfaces, creating no object of its own.
 */
#include "game/Infrastructure/Installers/LoadingSceneInstaller.h"

#include "engine/di/Register.h"
#include "game/Loading/LoadingScreen.h"

namespace Infrastructure::Installers {

using engine::di::DiContainer;

void LoadingSceneInstaller::InstallBindings(DiContainer& container) {
    container.BindInterfacesAndSelfTo<Loading::LoadingScreen>().FromComponentInHierarchy().AsSingle();
}

DI_INSTALLER(LoadingSceneInstaller);

}  // namespace Infrastructure::Installers
