#include "game/Game/InteractiveObjects/Components/RefHoldsBlockComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"

namespace Game::InteractiveObjects::Components {

void RefHoldsBlockComponent::Start() {
    if (holdManager) {
        holdManager->OnHoldComplete.Subscribe(this, &RefHoldsBlockComponent::OnHoldComplete);
        _subscribed = true;
    }
    _locked = true;
    EnableBlockedHolds(false);
}

void RefHoldsBlockComponent::OnDestroy() {
    if (_subscribed && holdManager) holdManager->OnHoldComplete.UnsubscribeAll(this);
    _subscribed = false;
}

// Unlocks once: holds switched off later by their own object (a heavy object held by a
// hero switches its other holds off) must not be switched back on by a second take of
// the key.
void RefHoldsBlockComponent::OnHoldComplete(Hold::BaseHold*, Characters::HeroRoot*) {
    if (!_locked) return;
    _locked = false;
    EnableBlockedHolds(true);
}

void RefHoldsBlockComponent::EnableBlockedHolds(bool state) {
    for (const auto& object : blockObjects) {
        if (!object || !object->HoldManager()) continue;
        if (object->HoldManager() == holdManager.Get()) {
            // Locking its own holds would make the key impossible to take.
            if (!state)
                engine::Log::Error("RefHoldsBlockComponent on '{}' lists its own object; it stays free",
                                   gameObject().name());
            continue;
        }
        object->HoldManager()->EnableHold(state);
    }
}

}  // namespace Game::InteractiveObjects::Components
