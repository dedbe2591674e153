#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Joystick.h"

namespace GameInput {

// Desktop play: arrow keys or WASD push the on-screen joystick at full deflection
// (Joystick::Hold), so it raises the same press, drag and release notifications as a
// finger would, in the same phase of the frame: the keys are read when they arrive, with
// the frame's other input, not a frame later.
class KeyboardJoystick : public engine::Component {
public:
    engine::Ref<engine::ui::Joystick> joystick;
    // Where the joystick's background shows while keys hold it, as a fraction of the screen.
    engine::Vector2 pressPoint{0.5f, 0.25f};

    void Start() override;
    // Catches what no key event told (keys dropped when the window lost the focus).
    void Update() override;

    // The direction the held keys ask for: x right, y up; zero when none (or opposite) are held.
    static engine::Vector2 KeysDirection();

private:
    void OnKey(const engine::input::InputEvent&) { Drive(); }
    void Drive();

    bool _holding = false;
    engine::Vector2 _lastDirection{0, 0};
};

}  // namespace GameInput
