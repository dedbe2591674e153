#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game::InteractiveObjects::Hold {
class HandsTargets;
}

namespace Game::Characters {

// Pulls both hands onto the targets of the hold the hero grips, fading the pull in while
// targets are set and out after ResetIK. Only hand positions are driven; the animation
// keeps the hands' rotations.
class HeroHandsIK : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;  // on this object: its IK pass calls OnAnimatorIK
    float ikTransitionLerp = 0.1f;           // share of the way to the new weight per IK pass at 60 a second

    // The hold's targets; also switches the pull on.
    void SetHandsTargets(InteractiveObjects::Hold::HandsTargets& handsTargets);
    void SetHandsTargets(engine::Transform* left, engine::Transform* right);
    void ResetIK();

    float HandsWeight() const { return _handsWeight; }
    bool IsActive() const { return _ikActive; }
    engine::Transform* LeftTarget() const { return _leftHandTarget.Get(); }
    engine::Transform* RightTarget() const { return _rightHandTarget.Get(); }

    void OnAnimatorIK(int layerIndex) override;

private:
    void PullHand(engine::AvatarIKGoal goal, engine::Transform* target);

    engine::Ref<InteractiveObjects::Hold::HandsTargets> _handsTargets;  // levelled before each pull
    engine::Ref<engine::Transform> _leftHandTarget;
    engine::Ref<engine::Transform> _rightHandTarget;
    float _handsWeight = 0;
    bool _ikActive = false;
};

}  // namespace Game::Characters
