#pragma once
#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/di/Installer.h"

namespace GameInput {

// Creates the input canvas of the game scene and binds its controllers and the input
// service. Fields: inputCanvas (template path under resources/) and uiCamera (name of the
// scene's root object carrying the UI camera; empty: the canvas keeps its own mode).
class InputInstaller : public engine::di::Installer {
public:
    explicit InputInstaller(const engine::Json& fields);
    void InstallBindings(engine::di::DiContainer& container) override;

    std::string inputCanvas = "prefabs/ui/GameInputCanvas";
    std::string uiCamera = "UiCamera";
};

}  // namespace GameInput
