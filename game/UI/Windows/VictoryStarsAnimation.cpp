/*
 * Builds one sequence for the row of stars, giving each an interval and the animation that the
 * earned count selects for it.
 */
#include "game/UI/Windows/VictoryStarsAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/Infrastructure/Sound/Sounds.h"

namespace UI::Windows {

void VictoryStarsAnimation::StartAnimation() {
    const int earned = _starsService ? _starsService->Stars() : 0;
    engine::Sequence sequence = engine::Tweens::Sequence().SetLink(gameObject());
    for (size_t i = 0; i < stars.size(); ++i) {
        sequence.AppendInterval(stepBetweenStarAnimation);
        // An empty slot keeps its interval but adds no animation.
        if (VictoryStar* star = stars[i].Get())
            sequence.Join(StarAnimation(*star, static_cast<int>(i), earned));
    }
}

engine::Tween VictoryStarsAnimation::StarAnimation(VictoryStar& star, int index, int earned) {
    engine::Sequence animation = engine::Tweens::Sequence().SetLink(gameObject());
    animation.Append(star.Bounce());
    if (earned >= index + 1) {
        animation.Join(star.FadeInternalPart(1, starInternalPartFadeDuration));
        if (auto* sound = _soundService)
            animation.InsertCallback(0, [sound] { sound->Play(Infrastructure::Sound::Sounds::kStar); });
    }
    // With two earned, index 0 fills, index 1 fills and shows its caption, and index 2 only
    // bounces; with none earned no caption appears.
    if (earned == index + 1) animation.Join(star.FadeTooltip(1, tooltipFadeDuration));
    return animation;
}

}  // namespace UI::Windows
