#include "game/UI/Game/Buttons/KeyboardButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace UI::Game::Buttons {

void KeyboardButton::Update() {
    engine::ui::Button* target = button.Get();
    if (!target || key.empty() || !engine::input::InputSystem::Get().GetKeyDown(key)) return;
    if (IsClickable(*target)) target->Click();
}

bool KeyboardButton::IsClickable(engine::ui::Button& target) {
    if (!target.IsInteractable()) return false;
    auto* rect = target.gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    auto& ui = engine::ui::UiSystem::Get();
    ui.UpdateLayout();
    // A click goes to the nearest click handler above the graphic it hits.
    engine::GameObject* hit = ui.Raycast(rect->screenRect().center());
    return engine::ui::GetEventHandler<engine::ui::IPointerClickHandler>(hit) == &target.gameObject();
}

namespace {
const engine::ComponentRegistration<KeyboardButton> kKeyboardButton("KeyboardButton", [](auto& type) {
    type.Reference("button", &KeyboardButton::button, engine::Propose::SelfOrDescendants);
    type.Field("key", &KeyboardButton::key);
});
}  // namespace

}  // namespace UI::Game::Buttons
