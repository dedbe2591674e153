/*
 * Turns the stick of a gamepad into queued pointer events that drag the on-screen joystick. Each
 * Update reads a stick, maps it to an offset in screen pixels and compares that with the previous
 * frame to choose between press, move and release. The pressed flag and the last offset carry the
 * state from one frame to the next.
 */
#include "game/GameInput/GamepadJoystick.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"

namespace GameInput {

using engine::Vector2;
using engine::input::InputDevice;
using engine::input::InputEvent;
using engine::input::InputEventType;

Vector2 GamepadJoystick::StickToJoystick(Vector2 stick, float stickDeadZone, float joystickDeadZone) {
    const float length = glm::length(stick);
    if (length <= stickDeadZone || length <= 0) return {0, 0};
    // With a stick length of 0.6 and a dead zone of 0.2 this gives 0.4 / 0.8 = 0.5. The lower
    // bound keeps the divisor above zero when the dead zone is 1, and the cap holds a stick longer
    // than 1 to full reach.
    const float beyond = std::min(1.0f, (length - stickDeadZone) / std::max(1e-6f, 1 - stickDeadZone));
    // Continuing the example, a joystick dead zone of 0.1 gives 0.1 + 0.9 * 0.5 = 0.55 of the
    // radius.
    const float reach = joystickDeadZone + (1 - joystickDeadZone) * beyond;
    return stick / length * reach;
}

Vector2 GamepadJoystick::Stick() const {
    // The first pad pushed out of its dead zone drives; the others wait their turn.
    const auto& input = engine::input::InputSystem::Get();
    for (int pad : input.Pads())
        if (Vector2 s = input.PadStick(pad); glm::length(s) > deadZone) return s;
    return {0, 0};
}

float GamepadJoystick::JoystickRadius() const {
    // The background hides while released, so its size comes from its rectangle and the
    // canvas scale rather than from the last layout.
    engine::ui::Joystick* stick = joystick.Get();
    engine::ui::RectTransform* background = stick ? stick->background.Get() : nullptr;
    // A zero radius makes the offset zero, so Update starts no press and releases one that is
    // already down.
    if (!background) return 0;
    auto* canvas = stick->gameObject().GetComponentInParent<engine::ui::Canvas>();
    return background->sizeDelta.x * 0.5f * (canvas ? canvas->scaleFactor() : 1.0f);
}

void GamepadJoystick::Update() {
    auto& input = engine::input::InputSystem::Get();
    engine::ui::Joystick* stick = joystick.Get();
    const Vector2 offset =
        stick ? StickToJoystick(Stick(), deadZone, stick->deadZone) * JoystickRadius() : Vector2(0, 0);
    const Vector2 press{pressPoint.x * engine::Screen::width(), pressPoint.y * engine::Screen::height()};
    const bool held = glm::length(offset) > 0;
    auto queue = [&](InputEventType type, Vector2 at) {
        input.Queue(InputEvent::Pointer(type, 0, at).From(InputDevice::Gamepad));
    };
    if (held && !_pressed) {
        queue(InputEventType::PointerDown, press);
        _pressed = true;
    }
    // The press lands on the bare press point, so the same frame also queues a move to the offset;
    // a stick held still queues nothing more.
    if (held && offset != _lastOffset) queue(InputEventType::PointerMove, press + offset);
    if (!held && _pressed) {
        // The offset is already zero here, so the release uses the last one to lift the pointer
        // where it was dragged to.
        queue(InputEventType::PointerUp, press + _lastOffset);
        _pressed = false;
    }
    _lastOffset = offset;
}

namespace {
const engine::ComponentRegistration<GamepadJoystick> kGamepadJoystick("GamepadJoystick", [](auto& type) {
    type.Reference("joystick", &GamepadJoystick::joystick, engine::Propose::SelfOrDescendants);
    type.Field("pressPoint", &GamepadJoystick::pressPoint);
    type.Field("deadZone", &GamepadJoystick::deadZone);
});
}  // namespace

}  // namespace GameInput
