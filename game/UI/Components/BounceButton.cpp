/*
 * Loops a three-step scaling of the referenced rect from waking until destruction.
 */
#include "game/UI/Components/BounceButton.h"

#include "engine/core/GameObject.h"
#include "game/UI/Components/ScaleThrough.h"

namespace UI::Components {

void BounceButton::Awake() {
    engine::ui::RectTransform* target = rect.Get();
    if (!target) return;
    // One round has three steps, so each takes a third of time: 0.5 s gives about 0.17 s.
    _bounceAnimation = ScaleThrough(target->transform(), minSize, maxSize, targetSize, time / 3);
    _bounceAnimation.SetLoops(-1, engine::LoopType::Restart).SetLink(gameObject());
}

void BounceButton::OnDestroy() {
    _bounceAnimation.Kill();
}

}  // namespace UI::Components
