/*
 * Turns pointer events into a pressed state, a tint and a click. The pointer that starts a press
 * owns it, so a second finger can neither restart nor end it. Press, release and group changes
 * refresh the tint, while a write to the interactable flag shows only at the next refresh.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(gameObject().GetComponent<Graphic>());
}

void Button::OnDisable() {
    _pressed = false;
    _pressPointer = -1;
    // Set directly, since RefreshTint would pick the disabled tint while the flag or a group is
    // off.
    if (Graphic* g = targetGraphic.Get()) g->SetTint(colors.normalColor);
}

void Button::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable() || _pressed) return;
    _pressed = true;
    _pressPointer = e.pointerId;
    RefreshTint();
}

void Button::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != _pressPointer) return;
    _pressed = false;
    _pressPointer = -1;
    RefreshTint();
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

void Button::Click() {
    if (!IsInteractable()) return;
    onClick.Invoke();
    if (UiSystem* ui = UiSystem::Find()) ui->buttonClicked.Invoke(*this);
}

void Button::ApplyGroupState(bool groupsInteractable) {
    _groupsAllow = groupsInteractable;
    RefreshTint();
}

void Button::RefreshTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (!interactable || !_groupsAllow)
        g->SetTint(colors.disabledColor);
    else if (_pressed)
        g->SetTint(colors.pressedColor);
    else
        g->SetTint(colors.normalColor);
}

}  // namespace engine::ui
