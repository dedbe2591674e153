/*
 * Wraps the joystick widget for the rest of the game. Start subscribes to the widget's events,
 * which are passed on as the controller's own, and OnDestroy undoes that. Directions are read from
 * the widget on demand, not stored.
 */
#include "game/GameInput/JoystickController.h"

#include "engine/core/GameObject.h"

namespace GameInput {

bool JoystickController::IsActive() const {
    const engine::ui::Joystick* widget = joystick.Get();
    // The canvas plays no part in this answer, although Enable switches it together with the
    // widget.
    return widget && widget->enabled() && widget->gameObject().activeInHierarchy();
}

void JoystickController::Enable(bool state) {
    engine::ui::Joystick* widget = joystick.Get();
    if (!state && widget) widget->Release();
    if (auto* c = canvas.Get()) c->SetEnabled(state);
    if (widget) widget->SetEnabled(state);
}

engine::Vector2 JoystickController::Direction2D() const {
    // IsActive() is false without a widget, so the dereference happens only when there is one.
    return IsActive() ? joystick->Direction() : engine::Vector2(0, 0);
}

engine::Vector3 JoystickController::Direction3D() const {
    const engine::Vector2 d = Direction2D();
    // A direction of (0.6, 0.8) becomes (0.6, 0, 0.8), lying flat on the ground plane.
    return {d.x, 0, d.y};
}

void JoystickController::Start() {
    engine::ui::Joystick* widget = joystick.Get();
    if (!widget) return;
    widget->OnPressed.Subscribe(this, &JoystickController::OnPressed);
    widget->OnDragged.Subscribe(this, &JoystickController::OnDragged);
    widget->OnReleased.Subscribe(this, &JoystickController::OnReleased);
    _subscribed = true;
}

void JoystickController::OnDestroy() {
    engine::ui::Joystick* widget = joystick.Get();
    // The flag covers a component destroyed before Start ran or whose Start found no widget.
    if (!widget || !_subscribed) return;
    widget->OnPressed.Unsubscribe(this, &JoystickController::OnPressed);
    widget->OnDragged.Unsubscribe(this, &JoystickController::OnDragged);
    widget->OnReleased.Unsubscribe(this, &JoystickController::OnReleased);
}

}  // namespace GameInput
