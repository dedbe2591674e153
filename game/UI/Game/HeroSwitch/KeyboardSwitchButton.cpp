/*
 * Each frame, a press of the configured key invokes the click event of the referenced button, so
 * keyboard and pointer reach the same subscribers.
 */
#include "game/UI/Game/HeroSwitch/KeyboardSwitchButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/input/InputSystem.h"

namespace UI::Game::HeroSwitch {

void KeyboardSwitchButton::Update() {
    engine::ui::Button* target = button.Get();
    // A press while the button is missing or not interactable is dropped, not kept for later.
    if (!target || !target->IsInteractable()) return;
    if (engine::input::InputSystem::Get().GetKeyDown(key)) target->onClick.Invoke();
}

namespace {
const engine::ComponentRegistration<KeyboardSwitchButton> kKeyboardSwitch(
    "KeyboardSwitchButton", [](auto& type) {
        type.Reference("button", &KeyboardSwitchButton::button, engine::Propose::SelfOrDescendants);
        type.Field("key", &KeyboardSwitchButton::key);
    });
}  // namespace

}  // namespace UI::Game::HeroSwitch
