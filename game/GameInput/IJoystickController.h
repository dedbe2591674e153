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

    engine::Event<> OnDown;
    engine::Event<> OnDrag;  // the press counts as the first drag
    engine::Event<> OnUp;
};

}  // namespace GameInput
