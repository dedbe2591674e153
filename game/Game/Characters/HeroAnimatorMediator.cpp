/*
 * Polls movement speed each frame and listens for capture events, turning both into HeroAnimator
 * calls.
 */
#include "game/Game/Characters/HeroAnimatorMediator.h"

#include "engine/core/Math.h"

namespace Game::Characters {

void HeroAnimatorMediator::Start() {
    if (!capture) return;
    capture->OnCaptureLost.Subscribe(this, &HeroAnimatorMediator::OnCaptureChange);
    capture->OnCaptureComplete.Subscribe(this, &HeroAnimatorMediator::OnCaptureChange);
    // Remembers which capture was subscribed to, so OnDestroy unsubscribes from that one even if
    // the public reference has changed.
    _subscribedCapture = capture;
}

void HeroAnimatorMediator::OnDestroy() {
    // A capture destroyed first took its events with it.
    if (ObjectCapture* c = _subscribedCapture.Get()) {
        c->OnCaptureLost.UnsubscribeAll(this);
        c->OnCaptureComplete.UnsubscribeAll(this);
    }
    _subscribedCapture.Reset();
}

void HeroAnimatorMediator::Update() {
    if (!animator) return;
    const float speed = movement ? movement->Speed() : 0.0f;
    SetIsMoving(speed > kMovingSpeed);
    // A speed of 3 gives 0.4; 7.5 and above give 1.
    animator->SetSpeed(engine::math::Clamp01(speed / kFullSpeed));
}

void HeroAnimatorMediator::SetIsMoving(bool value) {
    // HeroAnimator::IsMoving fires the state-change trigger on every call, so repeats from Update
    // must stop here.
    if (value == _isMoving) return;
    _isMoving = value;
    animator->IsMoving(value);
}

void HeroAnimatorMediator::OnCaptureChange(HeroRoot*, InteractiveObjects::Hold::BaseHold*) {
    if (animator) animator->ChangeState();
}

}  // namespace Game::Characters
