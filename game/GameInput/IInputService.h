/*
 * Gives game code one place to reach the joystick controller and switch it on or off.
 */
#pragma once
#include "game/GameInput/IJoystickController.h"

namespace GameInput {

class IInputService {
public:
    virtual ~IInputService() = default;
    virtual IJoystickController& Joystick() const = 0;
    virtual void EnableJoystick(bool state) = 0;
};

}  // namespace GameInput
