/*
 * Drives a ring's fill either at once or through a tween; both write the image's fillAmount.
 * _continuousProgress holds the latest timed fill, which is the one Reset kills.
 */
#include "game/UI/Components/RadialProgress.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace UI::Components {

void RadialProgress::Awake() {
    if (auto* image = fill.Get()) {
        image->type = engine::ui::ImageType::Filled;
        image->fillMethod = engine::ui::FillMethod::Radial360;
    }
}

void RadialProgress::SetProgress(float progress) {
    // Values outside the range stop at its ends: 1.2 draws a full ring.
    if (auto* image = fill.Get()) image->fillAmount = std::clamp(progress, 0.0f, 1.0f);
}

engine::Tween RadialProgress::SetProgress(float progress, float duration) {
    engine::ui::Image* image = fill.Get();
    // Without a fill image the caller gets an empty tween.
    if (!image) return {};
    // The target goes in unclamped, so callers keep progress within 0..1.
    _continuousProgress = engine::Tweens::To(
                              *image, [](engine::ui::Image& i) { return i.fillAmount; },
                              [](engine::ui::Image& i, float a) { i.fillAmount = a; }, progress, duration)
                              .SetLink(gameObject());
    return _continuousProgress;
}

void RadialProgress::Reset() {
    // Killed before the ring is emptied, or the tween would go on filling it.
    _continuousProgress.Kill();
    _continuousProgress = {};
    SetProgress(0);
}

void RadialProgress::Enable(bool state) {
    if (auto* image = fill.Get()) image->SetEnabled(state);
    if (auto* image = mainPart.Get()) image->SetEnabled(state);
}

}  // namespace UI::Components
