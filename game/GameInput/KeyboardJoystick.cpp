/*
 * Turns the held movement keys into a hold on the on-screen joystick. Key events and Update both
 * call Drive, which reads the current key state, not the event, and acts only when the direction
 * or the hold has changed.
 */
#include "game/GameInput/KeyboardJoystick.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"

namespace GameInput {

using engine::Vector2;

Vector2 KeyboardJoystick::KeysDirection() {
    const auto& input = engine::input::InputSystem::Get();
    Vector2 d{0, 0};
    if (input.GetKey("right") || input.GetKey("d")) d.x += 1;
    if (input.GetKey("left") || input.GetKey("a")) d.x -= 1;
    if (input.GetKey("up") || input.GetKey("w")) d.y += 1;
    if (input.GetKey("down") || input.GetKey("s")) d.y -= 1;
    // Up and right together give (1, 1), scaled to about (0.71, 0.71) so diagonals are no stronger
    // than straight moves. Zero is returned as it is, since normalizing it would divide by zero.
    return glm::length(d) > 0 ? glm::normalize(d) : d;
}

void KeyboardJoystick::Start() {
    engine::input::InputSystem::Get().keyEvent.Subscribe(this, &KeyboardJoystick::OnKey);
}

void KeyboardJoystick::Update() {
    Drive();
}

void KeyboardJoystick::Drive() {
    engine::ui::Joystick* stick = joystick.Get();
    if (!stick) return;
    const Vector2 direction = KeysDirection();
    const bool held = glm::length(direction) > 0;
    if (held && (!_holding || direction != _lastDirection)) {
        const Vector2 at{pressPoint.x * engine::Screen::width(), pressPoint.y * engine::Screen::height()};
        stick->Hold(at, direction);
        // Stays false if the widget did not take the hold, so the next Drive asks again while the
        // keys are down.
        _holding = stick->isHeldByCode();
    } else if (!held && _holding) {
        if (stick->isHeldByCode()) stick->Release();
        _holding = false;
    }
    // Stored on release too.
    _lastDirection = direction;
}

namespace {
const engine::ComponentRegistration<KeyboardJoystick> kKeyboardJoystick("KeyboardJoystick", [](auto& type) {
    type.Reference("joystick", &KeyboardJoystick::joystick, engine::Propose::SelfOrDescendants);
    type.Field("pressPoint", &KeyboardJoystick::pressPoint);
});
}  // namespace

}  // namespace GameInput
