/*
 * Subscribes to the victory signal in Start and plays the assigned particle systems when it fires.
 */
#include "game/Game/Environment/FX/WinFX.h"

#include "game/Infrastructure/Signals/Signals.h"

namespace Game::Environment::FX {

using Infrastructure::Signals::VictoryLevelSignal;

void WinFX::Start() {
    if (!_signalBus) return;
    _signalBus->Subscribe<VictoryLevelSignal>(this, &WinFX::OnVictory);
    _subscribed = true;
}

void WinFX::OnDestroy() {
    // The flag is set only after a successful subscription, so the bus pointer needs no check
    // here.
    if (_subscribed) _signalBus->Unsubscribe<VictoryLevelSignal>(this, &WinFX::OnVictory);
    _subscribed = false;
}

void WinFX::OnVictory() {
    for (auto& system : particles)
        if (system) system->Play();
}

}  // namespace Game::Environment::FX
