/*
 * Plays the water particles when the watched object's HoldManager reports a completed hold. Start
 * reaches the manager through root and subscribes; OnDestroy undoes that.
 */
#include "game/Game/Environment/FX/WaterGeyserFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Game::Environment::FX {

void WaterGeyserFX::Start() {
    InteractiveObjects::Hold::HoldManager* manager = root ? root->HoldManager() : nullptr;
    // Reached both for an unset root and for a root without a manager.
    if (!manager) {
        engine::Log::Warning("WaterGeyserFX on '" + gameObject().name() +
                             "' watches no object with a HoldManager: it never spouts");
        return;
    }
    manager->OnHoldComplete.Subscribe(this, &WaterGeyserFX::OnHoldComplete);
    // Kept because root may be reassigned later, while the unsubscription must go to this manager.
    _subscribed = manager;
}

void WaterGeyserFX::OnDestroy() {
    if (auto* manager = _subscribed.Get())
        manager->OnHoldComplete.Unsubscribe(this, &WaterGeyserFX::OnHoldComplete);
    _subscribed.Reset();
}

// Playing a spout that still plays keeps it going.
void WaterGeyserFX::OnHoldComplete(InteractiveObjects::Hold::BaseHold*, Characters::HeroRoot*) {
    if (waterFX) waterFX->Play();
}

}  // namespace Game::Environment::FX
