#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Joystick::Start() {
    if (floating) ShowBackground(false);
}

void Joystick::OnDisable() {
    // Disabled while held: forget the finger quietly (Release() is the notifying way). The
    // hierarchy is left alone: this also runs while the scene is torn down.
    _pointerId = -1;
    _input = {0, 0};
    if (RectTransform* h = handle.Get()) h->anchoredPosition = {0, 0};
}

void Joystick::OnInitializePotentialDrag(PointerEventData& e) {
    // Every move counts, not only those past the drag threshold.
    e.useDragThreshold = false;
}

void Joystick::OnPointerDown(PointerEventData& e) {
    if (isPressed()) return;  // a second finger does not take over
    _pointerId = e.pointerId;
    Press(e.position);
    // The press is the first drag.
    Track(e.position);
}

void Joystick::Hold(Vector2 at, Vector2 direction) {
    if (!isActiveAndEnabled()) return;           // switched off, as it is for a finger
    if (isPressed() && !isHeldByCode()) return;  // a finger has it
    if (!isPressed()) {
        // Down at rest, then pushed: the notifications of a finger that presses and moves.
        _pointerId = kHeldByCode;
        Press(at);
        Apply({0, 0});
    }
    Apply(direction);
}

void Joystick::Press(Vector2 screen) {
    if (RectTransform* bg = background.Get(); bg && floating) {
        bg->SetScreenPosition(screen);
        ShowBackground(true);
        UiSystem::Get().UpdateLayout();  // the background's screen rectangle is needed now
    }
    OnPressed.Invoke();
}

void Joystick::OnDrag(PointerEventData& e) {
    if (e.pointerId != _pointerId) return;
    Track(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != _pointerId) return;
    Release();
}

void Joystick::Release() {
    ResetState();
    OnReleased.Invoke();
}

void Joystick::Track(Vector2 screen) {
    RectTransform* bg = background.Get();
    if (!bg || !bg->isLaidOut()) {
        OnDragged.Invoke();
        return;
    }
    // Background centre and radius in screen pixels (it may be scaled by the canvas).
    const Vector2* c = bg->screenCorners();
    Vector2 center = (c[0] + c[2]) * 0.5f;
    float radius = glm::length(c[3] - c[0]) * 0.5f;
    Apply(radius > 0 ? (screen - center) / radius : Vector2(0));
}

void Joystick::Apply(Vector2 offset) {
    if (axisOptions == AxisOptions::Horizontal) offset.y = 0;
    if (axisOptions == AxisOptions::Vertical) offset.x = 0;
    float length = glm::length(offset);
    if (length <= deadZone)
        offset = {0, 0};
    else if (length > 1)
        offset /= length;
    _input = offset;
    RectTransform* bg = background.Get();
    if (RectTransform* h = handle.Get(); h && bg)
        h->anchoredPosition = _input * (bg->rect().width * 0.5f) * handleRange;
    OnDragged.Invoke();
}

void Joystick::ResetState() {
    _pointerId = -1;
    _input = {0, 0};
    if (RectTransform* h = handle.Get()) h->anchoredPosition = {0, 0};
    if (floating) ShowBackground(false);
}

void Joystick::ShowBackground(bool show) {
    if (RectTransform* bg = background.Get(); bg && &bg->gameObject() != &gameObject())
        bg->gameObject().SetActive(show);
}

}  // namespace engine::ui
