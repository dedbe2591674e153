/*
 * Fades the whole switch button through its canvas group and flips its parts between active and
 * inactive on each press. The _shown flag carries the wanted visibility across to the end of a
 * flip, where it decides whether the button may be pressed again.
 */
#include "game/UI/Game/HeroSwitch/HeroSwitchButtonView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace UI::Game::HeroSwitch {

using engine::ui::CanvasGroup;

void HeroSwitchButtonView::Start() {
    if (button) button->onClick.Subscribe(this, &HeroSwitchButtonView::OnClick);
    // A real flip with zero duration: a part set active in the asset is inactive after Start, and
    // the reverse.
    RefreshParts(0);
}

void HeroSwitchButtonView::Show() {
    _shown = true;
    Fade(1);
    SetInteractable(true);
}

void HeroSwitchButtonView::ShowImmediately() {
    _shown = true;
    if (group) group->alpha = 1;
    SetInteractable(true);
}

void HeroSwitchButtonView::Hide() {
    _shown = false;
    Fade(0);
    SetInteractable(false);
}

void HeroSwitchButtonView::HideImmediately() {
    _shown = false;
    if (group) group->alpha = 0;
    SetInteractable(false);
}

void HeroSwitchButtonView::ShowTutorial() {
    for (auto& part : viewParts) {
        // Only the first active part gets the hand. With no active part, nothing is shown.
        if (part && part->IsActive()) {
            part->EnableTutorial(true);
            return;
        }
    }
}

void HeroSwitchButtonView::HideTutorial() {
    // Goes through every part, since the active one may have changed since the hand was shown.
    for (auto& part : viewParts)
        if (part) part->EnableTutorial(false);
}

void HeroSwitchButtonView::RefreshParts(float duration) {
    engine::Ref<engine::ui::Button> pressable = button;
    // The callback below may run after the view is gone, so it holds references it can test
    // instead of a bare this.
    engine::Ref<HeroSwitchButtonView> self(this);
    for (auto& part : viewParts) {
        if (!part) continue;
        if (part->IsActive()) {
            // No second press until the part has shrunk back.
            if (pressable) pressable->SetInteractable(false);
            // A hidden button stays unpressable: only a shown one comes back.
            part->Deactivate(duration).OnComplete([pressable, self] {
                auto* b = pressable.Get();
                // _shown is read when the tween ends, not when it starts, so a Hide during the
                // flip keeps the button off.
                if (b && self && self->_shown) b->SetInteractable(true);
            });
        } else {
            part->Activate(duration);
        }
    }
}

void HeroSwitchButtonView::Fade(float alpha) {
    if (!group) return;
    engine::Tweens::To(
        *group, [](CanvasGroup& g) { return g.alpha; }, [](CanvasGroup& g, float a) { g.alpha = a; }, alpha,
        fadeDuration)
        .SetLink(gameObject());
}

void HeroSwitchButtonView::SetInteractable(bool state) {
    if (button) button->SetInteractable(state);
}

}  // namespace UI::Game::HeroSwitch
