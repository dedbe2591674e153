#pragma once
#include "engine/di/Installer.h"

namespace com::velmoor::savesystem::Runtime::Installer {

// The registry of saved records, and the persistent object that saves them on focus loss
// and at the end of the run (eager, so it exists from the start).
class SaveSystemInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::DiContainer& container) override;

private:
    void InstallDataContainer(engine::di::DiContainer& container);
    void InstallDataIntegration(engine::di::DiContainer& container);
};
DI_INSTALLER(SaveSystemInstaller);

}  // namespace com::velmoor::savesystem::Runtime::Installer
