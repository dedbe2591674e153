/*
 * Hides a star's filling and caption at start and builds the tweens that bring them back. Each
 * tween goes to the caller, and a missing part yields an empty interval of the same length, so a
 * sequence made of stars keeps its timing.
 */
#include "game/UI/Windows/VictoryStar.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace UI::Windows {

void VictoryStar::Start() {
    if (auto* group = tooltipGroup.Get()) group->alpha = 0;
    // Only the alpha is cleared, so the filling keeps its colour for the later fade.
    if (auto* image = internalPart.Get()) image->color.a = 0;
}

engine::Tween VictoryStar::Bounce() {
    engine::ui::Image* image = outline.Get();
    // Without an outline the wait is 2 * 0.5 = 1 second, as long as the two scalings below.
    if (!image) return engine::Tweens::Sequence().AppendInterval(2 * kBounceHalf);
    engine::Transform& t = image->transform();
    return engine::Tweens::Sequence()
        .Append(engine::DOScale(t, kBounceScale, kBounceHalf))
        .Append(engine::DOScale(t, 1.0f, kBounceHalf))
        .SetLink(gameObject());
}

engine::Tween VictoryStar::FadeInternalPart(float value, float duration) {
    engine::ui::Image* image = internalPart.Get();
    if (!image) return engine::Tweens::Sequence().AppendInterval(duration);
    return engine::Tweens::To(
               *image, [](engine::ui::Image& i) { return i.color.a; },
               [](engine::ui::Image& i, float a) { i.color.a = a; }, value, duration)
        .SetLink(gameObject());
}

engine::Tween VictoryStar::FadeTooltip(float value, float duration) {
    engine::ui::CanvasGroup* group = tooltipGroup.Get();
    if (!group) return engine::Tweens::Sequence().AppendInterval(duration);
    return engine::Tweens::To(
               *group, [](engine::ui::CanvasGroup& g) { return g.alpha; },
               [](engine::ui::CanvasGroup& g, float a) { g.alpha = a; }, value, duration)
        .SetLink(gameObject());
}

}  // namespace UI::Windows
