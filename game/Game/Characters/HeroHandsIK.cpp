#include "game/Game/Characters/HeroHandsIK.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/Game/InteractiveObjects/Hold/HandsTargets.h"

namespace Game::Characters {

void HeroHandsIK::SetHandsTargets(InteractiveObjects::Hold::HandsTargets& handsTargets) {
    SetHandsTargets(handsTargets.Left(), handsTargets.Right());
    _handsTargets = &handsTargets;
}

void HeroHandsIK::SetHandsTargets(engine::Transform* left, engine::Transform* right) {
    _handsTargets.Reset();
    _leftHandTarget = left;
    _rightHandTarget = right;
    _ikActive = true;
}

void HeroHandsIK::ResetIK() {
    _ikActive = false;
    _handsTargets.Reset();
    _leftHandTarget.Reset();
    _rightHandTarget.Reset();
}

void HeroHandsIK::OnAnimatorIK(int /*layerIndex*/) {
    // The blend is a share per pass at 60 passes a second; other rates follow the same curve.
    const float blend = engine::Time::FrameFactor(ikTransitionLerp);
    if (_ikActive)
        _handsWeight = engine::math::Clamp01(_handsWeight + (1 - _handsWeight) * blend);
    else
        _handsWeight = engine::math::Clamp01(_handsWeight * (1 - blend));
    if (auto* targets = _handsTargets.Get(); targets && _ikActive) targets->Level();
    PullHand(engine::AvatarIKGoal::LeftHand, _leftHandTarget.Get());
    PullHand(engine::AvatarIKGoal::RightHand, _rightHandTarget.Get());
}

void HeroHandsIK::PullHand(engine::AvatarIKGoal goal, engine::Transform* target) {
    if (!animator) return;
    float weight = _handsWeight;
    if (_ikActive) {
        // A target that went away with its object must not drag the hand to where it was.
        if (target)
            animator->SetIKPosition(goal, target->position());
        else
            weight = 0;
    }
    // Fading out, the goal stays where the target last was while the hand returns.
    animator->SetIKPositionWeight(goal, weight);
}

}  // namespace Game::Characters
