#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Joystick.h"

namespace GameInput {

// Desktop play: a gamepad's left stick pushes the on-screen joystick (Joystick::Hold), as
// KeyboardJoystick does for the keys, when the pad's events arrive: press when the stick
// leaves its dead zone, a move whenever it moves, release when it comes back.
class GamepadJoystick : public engine::Component {
public:
    engine::Ref<engine::ui::Joystick> joystick;
    // Where the joystick's background shows while the stick holds it, as a fraction of the screen.
    engine::Vector2 pressPoint{0.5f, 0.25f};
    // Radial dead zone of the stick, as a fraction of its full deflection.
    float deadZone = 0.2f;

    void Start() override;
    // Catches what no pad event told (a pad unplugged while pushed).
    void Update() override;

    // The joystick's direction for a stick's deflection, as a fraction of its radius: zero inside the dead
    // zone, else from the joystick's own dead zone (so the hero moves as soon as the stick leaves its dead
    // zone) up to 1 at full deflection.
    static engine::Vector2 StickToJoystick(engine::Vector2 stick, float stickDeadZone,
                                           float joystickDeadZone);

private:
    engine::Vector2 Stick() const;
    void OnPad(const engine::input::InputEvent&) { Drive(); }
    void Drive();

    bool _holding = false;
    engine::Vector2 _lastOffset{0, 0};
};

}  // namespace GameInput
