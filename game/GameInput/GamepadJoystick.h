#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"

namespace GameInput {

// Desktop play: a gamepad's left stick pushes the on-screen joystick with a drag of the
// first pointer, as KeyboardJoystick does for the keys: press when the stick leaves its
// dead zone, a move whenever it moves, release when it comes back.
class GamepadJoystick : public engine::Component {
public:
    const char* TypeName() const override { return "GamepadJoystick"; }

    engine::Ref<engine::ui::Joystick> joystick;
    // Where the virtual finger goes down, as a fraction of the screen (inside the joystick's area).
    engine::Vector2 pressPoint{0.5f, 0.25f};
    // Radial dead zone of the stick, as a fraction of its full deflection.
    float deadZone = 0.2f;

    void Update() override;

    // The virtual finger's offset from the press point as a fraction of the joystick's
    // radius: zero inside the dead zone, else from the joystick's own dead zone (so the
    // hero moves as soon as the stick leaves its dead zone) up to 1 at full deflection.
    static engine::Vector2 StickToJoystick(engine::Vector2 stick, float stickDeadZone,
                                           float joystickDeadZone);

private:
    engine::Vector2 Stick() const;
    float JoystickRadius() const;  // screen pixels

    bool _pressed = false;
    engine::Vector2 _lastOffset{0, 0};
};

}  // namespace GameInput
