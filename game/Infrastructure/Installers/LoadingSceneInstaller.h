#pragma once
#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/di/Installer.h"

namespace Infrastructure::Installers {

// The loading scene's screen, found among its objects.
class LoadingSceneInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::DiContainer& container) override;
};

}  // namespace Infrastructure::Installers
