#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace GameInput {

// Desktop play: arrow keys or WASD push the on-screen joystick with a drag of the first
// pointer, so the joystick raises the same press, drag and release notifications as a
// finger would.
class KeyboardJoystick : public engine::Component {
public:
    const char* TypeName() const override { return "KeyboardJoystick"; }

    // Where the virtual finger goes down, as a fraction of the screen (inside the
    // joystick's area), and how far it is pushed, in pixels (beyond the joystick's radius,
    // so a key gives full deflection).
    engine::Vector2 pressPoint{0.5f, 0.25f};
    float pushDistance = 400;

    void Update() override;

    // The direction the held keys ask for: x right, y up; zero when none (or opposite) are held.
    static engine::Vector2 KeysDirection();

private:
    bool _pressed = false;
    engine::Vector2 _lastDirection{0, 0};
};

}  // namespace GameInput
