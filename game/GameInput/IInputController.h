/*
 * Common ground of the input controllers: the canvas they sit on, whether they respond, and a
 * switch.
 */
#pragma once
#include "engine/ui/Canvas.h"

namespace GameInput {

class IInputController {
public:
    virtual ~IInputController() = default;
    virtual engine::ui::Canvas* Canvas() const = 0;
    virtual bool IsActive() const = 0;
    virtual void Enable(bool state) = 0;
};

}  // namespace GameInput
