/*
 * Lets a key or gamepad button press an on-screen button and keeps its hint badge up to date.
 * Start builds the badge on the target button; each Update first refreshes the hint, then reads
 * the input and clicks if the button could be clicked by hand.
 */
#include "game/UI/Game/Buttons/KeyboardButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace UI::Game::Buttons {

void KeyboardButton::Start() {
    if (engine::ui::Button* target = button.Get()) _hint.Build(target->gameObject());
}

void KeyboardButton::Update() {
    engine::ui::Button* target = button.Get();
    if (!target) return;
    RefreshHint(*target);
    const auto& input = engine::input::InputSystem::Get();
    // An empty name means no binding and is never looked up. Key and pad button going down in the
    // same frame still make one click.
    const bool pressed =
        (!key.empty() && input.GetKeyDown(key)) || (!padButton.empty() && input.GetPadButtonDown(padButton));
    if (pressed && IsClickable(*target)) target->Click();
}

void KeyboardButton::RefreshHint(engine::ui::Button& target) {
    // A hidden or covered button shows no hint, whatever its fade is doing. One layout a
    // frame serves every button's hint, and pointer play needs none.
    auto device = engine::input::InputSystem::Get().lastDevice();
    // Pretending the last device was a pointer is how the badge gets hidden: Show has no name for
    // pointers.
    if (device != engine::input::InputDevice::Pointer &&
        !engine::ui::UiSystem::Get().IsClickable(target, false))
        device = engine::input::InputDevice::Pointer;
    _hint.Show(device, key, padButton);
}

bool KeyboardButton::IsClickable(engine::ui::Button& target) {
    return engine::ui::UiSystem::Get().IsClickable(target);
}

namespace {
const engine::ComponentRegistration<KeyboardButton> kKeyboardButton("KeyboardButton", [](auto& type) {
    type.Reference("button", &KeyboardButton::button, engine::Propose::SelfOrDescendants);
    type.Field("key", &KeyboardButton::key);
    type.Field("padButton", &KeyboardButton::padButton);
});
}  // namespace

}  // namespace UI::Game::Buttons
