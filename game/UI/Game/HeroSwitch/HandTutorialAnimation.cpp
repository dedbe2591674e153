/*
 * Repeats a scale pulse by starting a new sequence each time the last one is killed, for as long
 * as _needBounce is set.
 */
#include "game/UI/Game/HeroSwitch/HandTutorialAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace UI::Game::HeroSwitch {

void HandTutorialAnimation::Bounce(bool state) {
    _needBounce = state;
    if (state)
        StartBounce();
    else
        StopBounce();
}

void HandTutorialAnimation::StartBounce() {
    if (_bounce.IsActive() || !_view) return;
    engine::Transform& hand = _view->transform();
    std::weak_ptr<HandTutorialAnimation*> self = _self;
    _bounce = engine::Tweens::Sequence();
    // One pulse takes 0.4 + 0.4 = 0.8 seconds: down to 0.7, then back to 1.
    _bounce.Append(engine::DOScale(hand, 0.7f, 0.4f));
    _bounce.Append(engine::DOScale(hand, 1.0f, 0.4f));
    _bounce.SetLink(_view->gameObject());
    _bounce.OnKill([self] {
        auto alive = self.lock();
        if (!alive) return;
        HandTutorialAnimation& animation = **alive;
        // Cleared first, because StartBounce returns early while _bounce is active.
        animation._bounce = {};
        if (animation._needBounce) animation.StartBounce();
    });
}

void HandTutorialAnimation::StopBounce() {
    // Must precede Kill: the kill callback reads this flag and would otherwise begin another
    // pulse.
    _needBounce = false;
    if (_bounce.IsActive()) _bounce.Kill(/*complete=*/true);
    _bounce = {};
}

}  // namespace UI::Game::HeroSwitch
