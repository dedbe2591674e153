#pragma once
#include "engine/di/Installer.h"

namespace Infrastructure::Windows {

// The game scene's window stack: the UI camera found in the scene, the path table, the
// factory and the service.
class WindowsServiceInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::DiContainer& container) override;

private:
    void InstallUiCamera(engine::di::DiContainer& container);
    void InstallPathProvider(engine::di::DiContainer& container);
    void InstallWindowsFactory(engine::di::DiContainer& container);
    void InstallWindowService(engine::di::DiContainer& container);
};

}  // namespace Infrastructure::Windows
