// Asset and container registrations of the cheat menu.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Cheats/CheatActivator.h"
#include "game/Cheats/CheatMenuController.h"

namespace Cheats {
DI_REGISTER(CheatMenuController);
}

namespace {

using Cheats::CheatActivator;
using Cheats::CheatMenuController;
using engine::Propose;

// No fields are listed: OnClick is wired in code, by the menu controller's Awake.
const engine::ComponentRegistration<CheatActivator> kCheatActivator("CheatActivator");

const engine::ComponentRegistration<CheatMenuController> kCheatMenuController(
    "CheatMenuController", [](auto& type) {
        type.Reference("itemsContainer", &CheatMenuController::itemsContainer, Propose::SelfOrDescendants);
        type.Reference("cheatActivator", &CheatMenuController::cheatActivator, Propose::SelfOrDescendants);
        // This text is both the button's label and the name ButtonHandler compares with, so a
        // cheat segment with the same text would lead to the root instead of its own item.
        type.Field("backButton", &CheatMenuController::backButton);
    });

}  // namespace
