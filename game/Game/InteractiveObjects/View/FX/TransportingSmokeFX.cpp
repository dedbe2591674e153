/*
 * Plays the particle systems when a hold completes and stops them once a hold ends with nobody
 * left holding. _subscribed keeps the manager that Start subscribed to, so OnDestroy releases that
 * one.
 */
#include "game/Game/InteractiveObjects/View/FX/TransportingSmokeFX.h"

namespace Game::InteractiveObjects::View::FX {

void TransportingSmokeFX::Start() {
    if (!holdManger) return;
    holdManger->OnHoldComplete.Subscribe(this, &TransportingSmokeFX::OnHoldComplete);
    holdManger->OnHoldEnd.Subscribe(this, &TransportingSmokeFX::OnHoldEnd);
    _subscribed = holdManger;
}

void TransportingSmokeFX::OnDestroy() {
    if (Hold::HoldManager* manager = _subscribed.Get()) {
        manager->OnHoldComplete.UnsubscribeAll(this);
        manager->OnHoldEnd.UnsubscribeAll(this);
    }
    _subscribed.Reset();
}

void TransportingSmokeFX::OnHoldComplete(Hold::BaseHold*, Characters::HeroRoot*) {
    for (auto& smoke : smokeFX)
        if (smoke) smoke->Play();
}

void TransportingSmokeFX::OnHoldEnd(Hold::BaseHold*, Characters::HeroRoot*) {
    // With two holders, the first to let go returns here and the smoke goes on; the second stops
    // it. This needs IsAnyoneHold to have dropped the ending hold already when the event is
    // raised.
    if (holdManger && holdManger->IsAnyoneHold()) return;
    // Puffs already in the air drift out rather than vanish.
    for (auto& smoke : smokeFX)
        if (smoke) smoke->Stop();
}

}  // namespace Game::InteractiveObjects::View::FX
