/*
 * Writes the hero's state into the animator's parameters: the two flags also fire the state-change
 * trigger, while speed is eased frame by frame.
 */
#include "game/Game/Characters/HeroAnimator.h"

#include "engine/core/Time.h"

namespace Game::Characters {

namespace {
constexpr float kSpeedEasing = 0.05f;  // share of the difference per frame at 60 frames a second
}

void HeroAnimator::IsMoving(bool state) {
    if (!animator) return;
    animator->SetBool(_isMovingBoolHash, state);
    ChangeState();
}

void HeroAnimator::IsDancing(bool state) {
    if (!animator) return;
    animator->SetBool(_isDancingBoolHash, state);
    ChangeState();
}

void HeroAnimator::ChangeState() {
    if (animator) animator->SetTrigger(_changeStateTrigger);
}

void HeroAnimator::SetSpeed(float speed) {
    if (!animator) return;
    // Starts from the animator's own value, so no copy is kept here. At 60 frames a second, 0
    // heading for 1 gives 0.05, then 0.0975.
    const float current = animator->GetFloat(_speedFloatHash);
    animator->SetFloat(_speedFloatHash,
                       current + (speed - current) * engine::Time::FrameFactor(kSpeedEasing));
}

}  // namespace Game::Characters
