/*
 * Animates one panel between its active and inactive look. Activate and Deactivate set the flag,
 * then build scale and colour tweens and hand them to SwapLook, which runs them side by side with
 * the arrow and attention mark fades. The sequence is returned so that the view can add its own
 * completion step.
 */
#include "game/UI/Game/HeroSwitch/HeroSwitchButtonViewPart.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace UI::Game::HeroSwitch {

using engine::ui::Image;

engine::Sequence HeroSwitchButtonViewPart::Activate(float duration) {
    // Changed before the animation starts, so IsActive already gives the new state while the panel
    // is still moving.
    isActive = true;
    return SwapLook(ScaleToBigState(duration), SetActiveColor(duration), 0, duration);
}

engine::Sequence HeroSwitchButtonViewPart::Deactivate(float duration) {
    isActive = false;
    return SwapLook(ScaleToSmallState(duration), SetDisableColor(duration), 1, duration);
}

engine::Sequence HeroSwitchButtonViewPart::SwapLook(engine::Tween scale, engine::Tween color,
                                                    float arrowAlpha, float duration) {
    engine::Ref<HeroSwitchButtonViewPart> self(this);
    engine::Sequence sequence = engine::Tweens::Sequence();
    // Append opens the sequence with the scale and each Join runs alongside it, so the whole swap
    // lasts one duration, not four.
    sequence.Append(scale);
    sequence.Join(color);
    sequence.Join(FadeArrow(arrowAlpha, duration));
    sequence.Join(FadeAttentionMark(0, duration));
    // Runs after the tweens and turns off a hand that is still showing on this part.
    sequence.AppendCallback([self] {
        if (self) self->EnableTutorial(false);
    });
    sequence.SetLink(gameObject());
    return sequence;
}

void HeroSwitchButtonViewPart::EnableTutorial(bool state) {
    // A repeated call with the same state stops here, before the attention mark is touched.
    if (!tutorial || tutorial->IsTutorialActive() == state) return;
    if (state)
        tutorial->ShowTutorial();
    else
        tutorial->HideTutorial();
    // Set directly with no fade; SwapLook is what fades the mark out gradually.
    if (attentionMark) attentionMark->color.a = state ? 1.0f : 0.0f;
}

engine::Tween HeroSwitchButtonViewPart::ScaleToBigState(float duration) {
    // Linked to partRoot's object, the one being scaled.
    return engine::DOScale(partRoot->transform(), bigScale, duration).SetLink(partRoot->gameObject());
}

engine::Tween HeroSwitchButtonViewPart::ScaleToSmallState(float duration) {
    return engine::DOScale(partRoot->transform(), smallScale, duration).SetLink(partRoot->gameObject());
}

engine::Tween HeroSwitchButtonViewPart::SetActiveColor(float duration) {
    return Colorize(*backgroundPanel, activeColor, duration);
}

engine::Tween HeroSwitchButtonViewPart::SetDisableColor(float duration) {
    return Colorize(*backgroundPanel, disableColor, duration);
}

engine::Tween HeroSwitchButtonViewPart::FadeArrow(float alpha, float duration) {
    return Fade(*arrow, alpha, duration);
}

engine::Tween HeroSwitchButtonViewPart::FadeAttentionMark(float alpha, float duration) {
    return Fade(*attentionMark, alpha, duration);
}

engine::Tween HeroSwitchButtonViewPart::Fade(Image& image, float alpha, float duration) {
    // Only alpha is written, so the image keeps its own tint while it fades.
    return engine::Tweens::To(
               image, [](Image& i) { return i.color.a; }, [](Image& i, float a) { i.color.a = a; }, alpha,
               duration)
        .SetLink(image.gameObject());
}

engine::Tween HeroSwitchButtonViewPart::Colorize(Image& image, const engine::Color& color, float duration) {
    // Moves all four channels, so the alpha of the target colour replaces the panel's as well.
    return engine::Tweens::To(
               image, [](Image& i) { return i.color; }, [](Image& i, const engine::Color& c) { i.color = c; },
               color, duration)
        .SetLink(image.gameObject());
}

}  // namespace UI::Game::HeroSwitch
