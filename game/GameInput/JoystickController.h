#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"
#include "game/GameInput/IJoystickController.h"

namespace GameInput {

// The game's view of the on-screen joystick widget.
class JoystickController : public engine::Component, public IJoystickController {
public:
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::Joystick> joystick;

    engine::ui::Canvas* Canvas() const override { return canvas.Get(); }
    bool IsActive() const override;
    // Switching off lets go of the widget first, so OnUp fires and the direction is zero.
    void Enable(bool state) override;
    engine::Vector2 Direction2D() const override;
    engine::Vector3 Direction3D() const override;

    void Start() override;
    void OnDestroy() override;

private:
    void OnPressed() { Raise(OnDown); }
    void OnDragged() { Raise(OnDrag); }
    void OnReleased() { Raise(OnUp); }

    bool _subscribed = false;
};

}  // namespace GameInput
