#pragma once
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game::Characters {

// The four animator parameters the game drives; the controller decides what they mean.
class HeroAnimator : public engine::Component {
public:
    const char* TypeName() const override { return "HeroAnimator"; }

    engine::Ref<engine::Animator> animator;

    // Each state change fires "ChangeState" so the controller re-evaluates at once.
    void IsMoving(bool state);
    void IsDancing(bool state);
    void ChangeState();
    // Eases "Speed" 5 % of the way towards speed per call, so the blend never jumps.
    void SetSpeed(float speed);

private:
    const int32_t _isMovingBoolHash = engine::Animator::StringToHash("IsMoving");
    const int32_t _isDancingBoolHash = engine::Animator::StringToHash("IsDancing");
    const int32_t _changeStateTrigger = engine::Animator::StringToHash("ChangeState");
    const int32_t _speedFloatHash = engine::Animator::StringToHash("Speed");
};

}  // namespace Game::Characters
