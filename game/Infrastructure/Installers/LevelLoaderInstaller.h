#pragma once
#include "engine/di/Installer.h"

namespace Infrastructure::Installers {

// The level loader, an installer of its own so that a development run can put a loader
// of its own in its place (it skips this one by name).
class LevelLoaderInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::DiContainer& container) override;
};

}  // namespace Infrastructure::Installers
