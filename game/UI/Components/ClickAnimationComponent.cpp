/*
 * Plays one shrink, swell and settle on the referenced rect for each click, and logs a warning
 * when there is no rect to scale.
 */
#include "game/UI/Components/ClickAnimationComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/UI/Components/ScaleThrough.h"

namespace UI::Components {

void ClickAnimationComponent::OnPointerClick(engine::ui::PointerEventData&) {
    engine::ui::RectTransform* target = rect.Get();
    if (!target) {
        engine::Log::Warning("Not found RectTransform on : " + gameObject().name());
        return;
    }
    // Stops a run still in progress, or a quick second click would leave two sequences writing the
    // same scale.
    _clickAnimation.Kill();
    _clickAnimation = ScaleThrough(target->transform(), _minSize, _maxSize, _targetSize, kStepDuration);
    _clickAnimation.SetLink(gameObject());
}

void ClickAnimationComponent::OnDestroy() {
    _clickAnimation.Kill();
}

}  // namespace UI::Components
