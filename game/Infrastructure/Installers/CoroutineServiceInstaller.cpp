/*
 * Binds ICoroutineService to a component that the container makes on a new object named
 * "CoroutineService", so the scene needs no such object placed in it, and does so eagerly instead
 * of at the first request.
 */
#include "game/Infrastructure/Installers/CoroutineServiceInstaller.h"

#include "engine/di/Register.h"
#include "game/Infrastructure/Services/CoroutineService.h"

namespace Infrastructure::Installers {

using engine::di::DiContainer;

void CoroutineServiceInstaller::InstallBindings(DiContainer& container) {
    container.Bind<Services::ICoroutineService>()
        .To<Services::CoroutineService>()
        .FromNewComponentOnNewGameObject()
        .WithGameObjectName("CoroutineService")
        .AsSingle()
        .Eager();
}

DI_INSTALLER(CoroutineServiceInstaller);

}  // namespace Infrastructure::Installers
