#include "game/UI/Game/Stars/ProgressBarStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace UI::Game::Stars {

namespace {

engine::Tween FadeImage(engine::ui::Image& image, float alpha, float duration) {
    return engine::Tweens::To(
        image, [](engine::ui::Image& i) { return i.color.a; },
        [](engine::ui::Image& i, float a) { i.color.a = a; }, alpha, duration);
}

}  // namespace

void ProgressBarStar::Hide() {
    engine::ui::Image* image = star.Get();
    if (!image) return;
    engine::Transform& t = image->transform();
    engine::Tweens::Sequence()
        .Append(engine::DOScale(t, 1.25f, 0.15f))
        .Append(engine::DOScale(t, 0.0f, 0.35f))
        .Join(FadeImage(*image, 0, 0.35f))
        .SetLink(gameObject());
}

void ProgressBarStar::Show() {
    engine::ui::Image* image = star.Get();
    if (!image) return;
    engine::Tweens::Sequence()
        .Append(engine::DOScale(image->transform(), 1.0f, 0.55f))
        .Join(FadeImage(*image, 1, 0.35f))
        .SetLink(gameObject());
}

}  // namespace UI::Game::Stars
