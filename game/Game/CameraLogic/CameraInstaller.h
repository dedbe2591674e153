#pragma once
#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/di/Installer.h"

namespace Game::CameraLogic {

// The game scene's two cameras, named by their root objects in the scene file.
class CameraInstaller : public engine::di::Installer {
public:
    CameraInstaller() = default;
    explicit CameraInstaller(const engine::Json& fields);
    void InstallBindings(engine::di::DiContainer& container) override;

    std::string main = "Main Camera";
    std::string ui = "UiCamera";
};

}  // namespace Game::CameraLogic
