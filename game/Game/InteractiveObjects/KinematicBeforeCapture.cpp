/*
 * Start makes the body kinematic and waits for the hold manager's completion event; the first
 * completion makes the body dynamic.
 */
#include "game/Game/InteractiveObjects/KinematicBeforeCapture.h"

namespace Game::InteractiveObjects {

void KinematicBeforeCapture::Start() {
    if (physic) physic->SetKinematic(true);
    if (!holdManager) return;
    holdManager->OnHoldComplete.Subscribe(this, &KinematicBeforeCapture::OnHoldComplete);
    _subscribed = true;
}

void KinematicBeforeCapture::OnDestroy() {
    if (_subscribed && holdManager)
        holdManager->OnHoldComplete.Unsubscribe(this, &KinematicBeforeCapture::OnHoldComplete);
    _subscribed = false;
}

void KinematicBeforeCapture::OnHoldComplete(Hold::BaseHold*, Characters::HeroRoot*) {
    // Later holds stop here, so a kinematic state set by other code after the first capture is not
    // overwritten.
    if (_wasCaptured) return;
    _wasCaptured = true;
    if (physic) physic->SetKinematic(false);
}

}  // namespace Game::InteractiveObjects
