#pragma once
#include "engine/di/Installer.h"

namespace Infrastructure::Installers {

// A CoroutineService on its own object, for plain services that run routines.
class CoroutineServiceInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::DiContainer& container) override;
};

}  // namespace Infrastructure::Installers
