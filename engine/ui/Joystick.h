#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The on-screen joystick. It sits on its touch area (an object with a RectTransform and a
// graphic that takes hits, usually a TouchArea); when a finger goes down in the area the
// background appears under it (floating) and the handle follows the finger within the
// background's radius. Direction() is the finger's offset over that radius: length at most
// 1, zero inside the dead zone and while released.
//
// Notifications: OnPressed, then OnDragged for the press itself and for every move, and
// OnReleased when the finger lifts or Release() is called. A released joystick ignores the
// rest of that finger's drag; it takes a new press.
class Joystick final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IDragHandler,
                       public IInitializePotentialDragHandler {
public:
    enum class AxisOptions { Both, Horizontal, Vertical };

    Ref<RectTransform> background;  // circle the handle moves in; its half width is the radius
    Ref<RectTransform> handle;      // child of the background, anchored at its centre
    // How far the handle travels, as a fraction of the radius (the direction is unaffected).
    float handleRange = 1;
    // Offsets up to this fraction of the radius read as zero.
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    // Floating: the background appears where the finger goes down and hides on release.
    bool floating = true;

    Vector2 Direction() const { return _input; }
    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }
    bool isPressed() const { return _pointerId >= 0; }

    // Lets go as if the finger lifted: zero direction, handle centred, OnReleased raised.
    void Release();
    // Pushed from code (keys, a gamepad's stick), in the same frame phase and with the same
    // notifications as a finger: the first call presses, with the background shown at the
    // screen point at, and every call sets the direction (length up to 1; the dead zone and
    // axis options apply). Release() lets go. Ignored while a finger holds it, and while the
    // joystick is switched off.
    void Hold(Vector2 at, Vector2 direction);
    bool isHeldByCode() const { return _pointerId == kHeldByCode; }

    Event<OwnedBy<Joystick>> OnPressed;
    Event<OwnedBy<Joystick>> OnDragged;
    Event<OwnedBy<Joystick>> OnReleased;

    void Start() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

private:
    static constexpr int kHeldByCode = 1 << 30;  // no pointer has this id

    void Press(Vector2 screen);
    void Track(Vector2 screen);
    void Apply(Vector2 offset);
    void ResetState();
    void ShowBackground(bool show);

    int _pointerId = -1;
    Vector2 _input{0, 0};
};

}  // namespace engine::ui
