#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/GameInput/IInputController.h"

namespace GameInput {

class IJoystickController : public virtual IInputController {
public:
    // Each axis in [-1, 1], length at most 1; zero while released, disabled or inactive.
    virtual engine::Vector2 Direction2D() const = 0;
    // The joystick's right is world +X and its up world +Z, whatever the camera does.
    virtual engine::Vector3 Direction3D() const = 0;

    engine::Event<engine::OwnedBy<IJoystickController>> OnDown;
    engine::Event<engine::OwnedBy<IJoystickController>> OnDrag;  // the press counts as the first drag
    engine::Event<engine::OwnedBy<IJoystickController>> OnUp;

protected:
    // The implementations raise these events.
    static void Raise(const auto& event, auto&&... args) { event.Invoke(args...); }
};

}  // namespace GameInput
