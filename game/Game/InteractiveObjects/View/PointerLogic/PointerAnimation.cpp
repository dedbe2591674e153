/*
 * Keeps a squash-and-rise tween going by building a fresh sequence each time the last one is
 * killed. The wanted flag decides in the kill callback whether another round follows.
 */
#include "game/Game/InteractiveObjects/View/PointerLogic/PointerAnimation.h"

#include "engine/tween/Tweens.h"

namespace Game::InteractiveObjects::View::PointerLogic {

PointerAnimation::~PointerAnimation() {
    Bounce(false);
}

void PointerAnimation::Bounce(bool state) {
    // Set before the kill, because OnBounceKilled reads it: a leftover true would start a new
    // round right after the stop.
    _needBounce = state;
    if (state) {
        EndlessBounce();
    } else if (_bounce.IsActive()) {
        _bounce.Kill(true);
    }
}

void PointerAnimation::EndlessBounce() {
    engine::GameObject* view = _view.Get();
    if (_bounce.IsActive() || !view) return;
    engine::Transform& t = view->transform();
    _bounce = engine::Tweens::Sequence();
    _bounce.Append(engine::DOScaleY(t, kSquashScale, kStepDuration))
        .Join(engine::DOLocalMoveY(t, kRiseHeight, kStepDuration))
        .Append(engine::DOScaleY(t, 1.0f, kStepDuration))
        .Join(engine::DOLocalMoveY(t, 0.0f, kStepDuration))
        .SetLink(*view)
        .OnKill([this] { OnBounceKilled(); });
}

void PointerAnimation::OnBounceKilled() {
    // Emptied first, so EndlessBounce does not take the old sequence for a running one and return
    // early.
    _bounce = engine::Sequence();
    if (_needBounce) EndlessBounce();
}

}  // namespace Game::InteractiveObjects::View::PointerLogic
