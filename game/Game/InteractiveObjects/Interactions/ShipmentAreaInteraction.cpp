#include "game/Game/InteractiveObjects/Interactions/ShipmentAreaInteraction.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"

namespace Game::InteractiveObjects::Interactions {

void ShipmentAreaInteraction::EnterArea(Environment::Areas::ShipmentArea* area) {
    _isInShipmentArea = true;
    if (auto* manager = holdManager.Get()) manager->CancelCapture();
    if (_areasInside++ == 0) {
        SetPassableByHeroes(true);
        SetHoldsLocked(true);
    }
    // The area may fire the victory before the counter hears of this object.
    area->AddObject(root.Get());
    OnEnter.Invoke(root.Get());
}

void ShipmentAreaInteraction::ExitArea(Environment::Areas::ShipmentArea* area) {
    _isInShipmentArea = false;
    if (_areasInside > 0 && --_areasInside == 0) {
        SetPassableByHeroes(false);
        SetHoldsLocked(false);
    }
    area->RemoveObject(root.Get());
    OnExit.Invoke(root.Get());
}

// Found in play: a hero that stood still after a delivery took the object again a second
// later (it still stood in a hold) and walked off with it. A delivered object cannot be
// taken while it lies in an area; holds someone else had switched off stay off.
void ShipmentAreaInteraction::SetHoldsLocked(bool locked) {
    Hold::HoldManager* manager = holdManager.Get();
    if (!manager) return;
    if (locked) {
        const auto& holds = manager->holdable;
        _lockedHolds = std::any_of(holds.begin(), holds.end(), [](const engine::Ref<Hold::BaseHold>& h) {
            return h && h->gameObject().activeSelf();
        });
        if (_lockedHolds) manager->EnableHold(false);
    } else if (_lockedHolds) {
        manager->EnableHold(true);
        _lockedHolds = false;
    }
}

// Found in play: let go at a run (or landing from a throw), an object slid on through the
// area and out of the far side, and a hero still walking kicked it out again; either took
// the delivery back. So inside an area an object soon stops sliding and spinning (falling
// is left alone), and heroes walk through it.
void ShipmentAreaInteraction::FixedUpdate() {
    if (_areasInside == 0) return;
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

void ShipmentAreaInteraction::SetPassableByHeroes(bool passable) {
    Common::PhysicComponent* physic = root ? root->Physic() : nullptr;
    engine::Rigidbody* body = physic ? physic->Rigidbody() : nullptr;
    if (!body) return;
    if (passable) {
        const int ignoreHero = engine::Physics::NameToLayer("IgnoreHero");
        if (ignoreHero < 0) return;
        _layerBeforeArea = body->gameObject().layer();
        physic->SetLayer(1u << ignoreHero);
    } else if (_layerBeforeArea >= 0) {
        physic->SetLayer(1u << _layerBeforeArea);
        _layerBeforeArea = -1;
    }
}

}  // namespace Game::InteractiveObjects::Interactions
