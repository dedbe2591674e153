#include "game/Game/InteractiveObjects/Interactions/ShipmentAreaInteraction.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"

namespace Game::InteractiveObjects::Interactions {

void ShipmentAreaInteraction::EnterArea(Environment::Areas::ShipmentArea* area) {
    _isInShipmentArea = true;
    if (auto* manager = holdManager.Get()) manager->CancelCapture();
    ++_areasInside;
    // The area may fire the victory before the counter hears of this object.
    area->AddObject(root.Get());
    OnEnter.Invoke(root.Get());
}

void ShipmentAreaInteraction::ExitArea(Environment::Areas::ShipmentArea* area) {
    _isInShipmentArea = false;
    if (_areasInside > 0) --_areasInside;
    area->RemoveObject(root.Get());
    OnExit.Invoke(root.Get());
}

// Found in play: let go at a run (or landing from a throw), an object slid on through the
// area and out of the far side, taking the delivery back. So inside an area an object that
// nobody holds soon stops sliding and spinning (falling is left alone); one that a hero
// takes out again moves as the hero makes it.
void ShipmentAreaInteraction::FixedUpdate() {
    if (_areasInside == 0) return;
    if (const Hold::HoldManager* manager = holdManager.Get(); manager && manager->IsAnyoneHold()) return;
    engine::Rigidbody* body = Body();
    if (!body || body->isKinematic()) return;
    const float keep = std::max(0.0f, 1.0f - kSettleRate * engine::Time::fixedDeltaTime());
    const engine::Vector3 v = body->velocity();
    body->SetVelocity(engine::Vector3(v.x * keep, v.y, v.z * keep));
    body->SetAngularVelocity(body->angularVelocity() * keep);
}

engine::Rigidbody* ShipmentAreaInteraction::Body() const {
    Common::PhysicComponent* physic = root ? root->Physic() : nullptr;
    return physic ? physic->Rigidbody() : nullptr;
}

}  // namespace Game::InteractiveObjects::Interactions
