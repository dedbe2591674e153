/*
 * Puts the cheat controller and the menu panel into the scene's container. The controller is bound
 * anew at each install, while a panel that already exists is bound as it is. Only when none is
 * found does the template get loaded.
 */
#include "game/Cheats/CheatsInstaller.h"

#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/di/Register.h"
#include "game/Cheats/CheatController.h"
#include "game/Cheats/CheatMenuController.h"

namespace Cheats {

namespace {

// The panel made by an earlier load lives in the persistent scene.
CheatMenuController* FindExistingPanel(engine::Scene* scene) {
    auto& scenes = engine::Engine::Current()->scenes();
    // The persistent scene is searched first, since Awake moves the panel there; the container's
    // own scene is the fallback and may be null.
    if (auto* found = scenes.persistentScene().FindObjectOfType<CheatMenuController>(true)) return found;
    return scene ? scene->FindObjectOfType<CheatMenuController>(true) : nullptr;
}

}  // namespace

CheatsInstaller::CheatsInstaller(const engine::Json& fields) {
    // A missing field keeps the default path from the class.
    cheatPanelPrefab = fields.value("cheatPanelPrefab", cheatPanelPrefab);
}

void CheatsInstaller::InstallBindings(engine::di::DiContainer& container) {
    container.BindInterfacesAndSelfTo<CheatController>().AsSingle();
    if (CheatMenuController* existing = FindExistingPanel(container.scene())) {
        container.Bind<CheatMenuController>().FromInstance(*existing);
        return;
    }
    const engine::GameObject* panel = engine::Resources::Load(cheatPanelPrefab);
    // A wrong path stops the install here, with the path in the message, before anything
    // dereferences the template.
    if (!panel)
        throw std::runtime_error("CheatsInstaller: no cheat panel template at '" + cheatPanelPrefab + "'");
    container.Bind<CheatMenuController>().FromComponentInNewPrefab(*panel).AsSingle().Eager();
}

DI_INSTALLER(CheatsInstaller);

}  // namespace Cheats
