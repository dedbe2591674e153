/*
 * Holds back a text button's clicks behind a fade: Show raises the label's alpha to 1 and only its
 * completion sets _isShowed, while Hide clears both. A click that comes while _isShowed is false
 * is dropped.
 */
#include "game/UI/Components/NoThanksButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace UI::Components {

void NoThanksButton::Show(float delay) {
    engine::ui::Text* text = label.Get();
    if (!text) return;
    // The delay runs before the fade, so Show(2) makes the button clickable after about 2.3 s.
    _labelTween = engine::Tweens::To(
                      *text, [](engine::ui::Text& t) { return t.color.a; },
                      [](engine::ui::Text& t, float a) { t.color.a = a; }, 1.0f, kFadeDuration)
                      .SetDelay(delay)
                      .OnComplete([this] { _isShowed = true; })
                      .SetLink(gameObject());
}

void NoThanksButton::Hide() {
    // Stops a pending fade, which would otherwise bring the label back and set _isShowed after the
    // hide.
    _labelTween.Kill();
    if (engine::ui::Text* text = label.Get()) {
        engine::Tweens::To(
            *text, [](engine::ui::Text& t) { return t.color.a; },
            [](engine::ui::Text& t, float a) { t.color.a = a; }, 0.0f, 0)
            .SetLink(gameObject());
    }
    _isShowed = false;
}

void NoThanksButton::SetText(const std::string& text) {
    if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

void NoThanksButton::OnPointerClick(engine::ui::PointerEventData&) {
    if (_isShowed) OnClick.Invoke();
}

void NoThanksButton::OnDestroy() {
    _labelTween.Kill();
}

}  // namespace UI::Components
