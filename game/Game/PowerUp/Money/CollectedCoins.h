#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/di/Register.h"

namespace Game::PowerUp::Money {

// Tells the HUD where in the level coins were just picked up, so it can show them flying
// to the counter. The coins are already in the wallet when this is raised.
class CollectedCoins {
public:
    engine::Event<engine::OwnedBy<CollectedCoins>, engine::Vector3> OnCollected;

    void Collected(const engine::Vector3& worldPosition) { OnCollected.Invoke(worldPosition); }
};
DI_REGISTER(CollectedCoins);

}  // namespace Game::PowerUp::Money
