/*
 * Feeds gamepad stick positions to the on-screen joystick. Pad events and the per-frame Update
 * both end in Drive, which reads the stick afresh, maps it past the two dead zones and compares
 * the result with the last offset, so calling it repeatedly with an unchanged stick does not
 * repeat an accepted hold.
 */
#include "game/GameInput/GamepadJoystick.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"

namespace GameInput {

using engine::Vector2;

Vector2 GamepadJoystick::StickToJoystick(Vector2 stick, float stickDeadZone, float joystickDeadZone) {
    const float length = glm::length(stick);
    // The zero test matters for a negative dead zone, where a resting stick would reach the
    // division by its length.
    if (length <= stickDeadZone || length <= 0) return {0, 0};
    // With dead zones 0.2 for the stick and 0.1 for the joystick, a deflection of 0.6 gives beyond
    // 0.5 and reach 0.55. The floor of 1e-6 avoids dividing by zero at a dead zone of 1.
    const float beyond = std::min(1.0f, (length - stickDeadZone) / std::max(1e-6f, 1 - stickDeadZone));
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

void GamepadJoystick::Start() {
    engine::input::InputSystem::Get().padEvent.Subscribe(this, &GamepadJoystick::OnPad);
}

void GamepadJoystick::Update() {
    Drive();
}

void GamepadJoystick::Drive() {
    engine::ui::Joystick* stick = joystick.Get();
    if (!stick) return;
    const Vector2 offset = StickToJoystick(Stick(), deadZone, stick->deadZone);
    const bool held = glm::length(offset) > 0;
    if (held && (!_holding || offset != _lastOffset)) {
        const Vector2 at{pressPoint.x * engine::Screen::width(), pressPoint.y * engine::Screen::height()};
        stick->Hold(at, offset);
        // Takes the widget's answer, not the request: if it is not held by code afterwards, the
        // next Drive tries again even with the same offset.
        _holding = stick->isHeldByCode();
    } else if (!held && _holding) {
        // Releases only a hold that is still made by code, leaving any other state of the widget
        // alone.
        if (stick->isHeldByCode()) stick->Release();
        _holding = false;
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
