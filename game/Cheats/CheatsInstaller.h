#pragma once
#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/di/Installer.h"

namespace Cheats {

// The cheat menu in the game scene: its controller, and the menu's panel, made from
// cheatPanelPrefab (a template path under resources/) the first time and found again
// at every later load, so there is only ever one.
class CheatsInstaller : public engine::di::Installer {
public:
    CheatsInstaller() = default;
    explicit CheatsInstaller(const engine::Json& fields);
    void InstallBindings(engine::di::DiContainer& container) override;

    std::string cheatPanelPrefab = "prefabs/ui/CheatPanel";
};

}  // namespace Cheats
