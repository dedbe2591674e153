/*
 * Registers the record container as a single shared instance, then the saving component, likewise
 * single, on a new game object of its own. InstallBindings is the one entry point and runs both
 * private steps.
 */
#include "packages/savesystem/Runtime/Installer/SaveSystemInstaller.h"

#include "packages/savesystem/Mono/DataIntegration.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"

namespace com::velmoor::savesystem::Runtime::Installer {

void SaveSystemInstaller::InstallBindings(engine::di::DiContainer& container) {
    InstallDataContainer(container);
    InstallDataIntegration(container);
}

void SaveSystemInstaller::InstallDataContainer(engine::di::DiContainer& container) {
    container.Bind<Base::DataContainer>().AsSingle();
}

void SaveSystemInstaller::InstallDataIntegration(engine::di::DiContainer& container) {
    container.Bind<Mono::DataIntegration>().FromNewComponentOnNewGameObject().AsSingle().Eager();
}

}  // namespace com::velmoor::savesystem::Runtime::Installer
