#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Game::InteractiveObjects::View::PointerLogic {

// The marker's bounce: squash down and rise, then back, 0.8 s a round, started again from
// its kill callback for as long as a bounce is wanted.
class PointerAnimation {
public:
    explicit PointerAnimation(engine::GameObject* view) : _view(view) {}
    // Ends a running bounce at its rest pose, so no callback reaches a destroyed animation.
    ~PointerAnimation();
    PointerAnimation(const PointerAnimation&) = delete;
    PointerAnimation& operator=(const PointerAnimation&) = delete;

    static constexpr float kSquashScale = 0.7f;
    static constexpr float kRiseHeight = 0.5f;    // local units
    static constexpr float kStepDuration = 0.4f;  // seconds, each half of a round

    void Bounce(bool state);
    bool IsBouncing() const { return _bounce.IsActive(); }

private:
    void EndlessBounce();
    void OnBounceKilled();

    engine::Ref<engine::GameObject> _view;
    engine::Sequence _bounce;  // empty when no bounce runs
    bool _needBounce = false;
};

}  // namespace Game::InteractiveObjects::View::PointerLogic
