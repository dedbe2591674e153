/*
 * Converts held keys into queued pointer events that drag the on-screen joystick. Each Update
 * works out one direction from the keys and compares it with the previous frame's to queue a
 * press, a move or a release. The move is a fixed pixel distance from the press point.
 */
#include "game/GameInput/KeyboardJoystick.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"

namespace GameInput {

using engine::Vector2;
using engine::input::InputDevice;
using engine::input::InputEvent;
using engine::input::InputEventType;

Vector2 KeyboardJoystick::KeysDirection() {
    const auto& input = engine::input::InputSystem::Get();
    Vector2 d{0, 0};
    // Both keys of an axis add up, so left and right together cancel to zero.
    if (input.GetKey("right") || input.GetKey("d")) d.x += 1;
    if (input.GetKey("left") || input.GetKey("a")) d.x -= 1;
    if (input.GetKey("up") || input.GetKey("w")) d.y += 1;
    if (input.GetKey("down") || input.GetKey("s")) d.y -= 1;
    // Up and right give (1, 1), scaled to about (0.71, 0.71) so diagonals push no further than
    // single keys. A zero vector is returned as it is, since normalizing it would divide by zero.
    return glm::length(d) > 0 ? glm::normalize(d) : d;
}

void KeyboardJoystick::Update() {
    auto& input = engine::input::InputSystem::Get();
    const Vector2 direction = KeysDirection();
    const Vector2 press{pressPoint.x * engine::Screen::width(), pressPoint.y * engine::Screen::height()};
    const bool held = glm::length(direction) > 0;
    if (held && !_pressed) {
        input.Queue(InputEvent::Pointer(InputEventType::PointerDown, 0, press).From(InputDevice::Keyboard));
        _pressed = true;
    }
    // On a 1920 by 1080 screen with the default settings, holding right presses at (960, 270) and
    // moves to (1360, 270).
    if (held && direction != _lastDirection)
        input.Queue(InputEvent::Pointer(InputEventType::PointerMove, 0, press + direction * pushDistance)
                        .From(InputDevice::Keyboard));
    if (!held && _pressed) {
        // The current direction is already zero, so the last one gives the place where the pointer
        // was left.
        input.Queue(InputEvent::Pointer(InputEventType::PointerUp, 0, press + _lastDirection * pushDistance)
                        .From(InputDevice::Keyboard));
        _pressed = false;
    }
    _lastDirection = direction;
}

namespace {
const engine::ComponentRegistration<KeyboardJoystick> kKeyboardJoystick("KeyboardJoystick", [](auto& type) {
    type.Field("pressPoint", &KeyboardJoystick::pressPoint);
    type.Field("pushDistance", &KeyboardJoystick::pushDistance);
});
}  // namespace

}  // namespace GameInput
