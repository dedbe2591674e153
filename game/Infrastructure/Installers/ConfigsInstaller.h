#pragma once
#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/di/Installer.h"

namespace Infrastructure::Installers {

// The configuration assets the game reads, each answering requests for its class.
// Fields name them by path under configs/. Camera and power-up configurations join
// when their services do.
class ConfigsInstaller : public engine::di::Installer {
public:
    explicit ConfigsInstaller(const engine::Json& fields);
    void InstallBindings(engine::di::DiContainer& container) override;

    std::string levelOrdersConfig = "LevelsOrderConfig";
};

}  // namespace Infrastructure::Installers
