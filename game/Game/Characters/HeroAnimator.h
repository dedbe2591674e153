#pragma once
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game::Characters {

// The four animator parameters the game drives; the controller decides what they mean.
class HeroAnimator : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

    // Each state change fires "ChangeState" so the controller re-evaluates at once.
    void IsMoving(bool state);
    void IsDancing(bool state);
    void ChangeState();
    // Eases "Speed" towards speed, 5 % of the way per call at 60 frames a second (the same
    // curve in time at other rates), so the blend never jumps. Called once a frame.
    void SetSpeed(float speed);

private:
    const int32_t _isMovingBoolHash = engine::Animator::StringToHash("IsMoving");
    const int32_t _isDancingBoolHash = engine::Animator::StringToHash("IsDancing");
    const int32_t _changeStateTrigger = engine::Animator::StringToHash("ChangeState");
    const int32_t _speedFloatHash = engine::Animator::StringToHash("Speed");
};

}  // namespace Game::Characters
