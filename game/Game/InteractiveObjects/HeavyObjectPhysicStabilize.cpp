#include "game/Game/InteractiveObjects/HeavyObjectPhysicStabilize.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Game::InteractiveObjects {

void HeavyObjectPhysicStabilize::Start() {
    _defaultLayer = engine::Physics::NameToLayer("Default");
}

void HeavyObjectPhysicStabilize::FixedUpdate() {
    if (!NeedStabilize()) return;  // the rest counted so far is kept
    _stabilizationTimer += engine::Time::fixedDeltaTime();
    // Ten steps of 0.02 s add up to a hair under 0.2 in floats: allow a thousandth of a step.
    const float tolerance = engine::Time::fixedDeltaTime() * 1e-3f;
    if (_stabilizationTimer + tolerance < stabilizationDelay) return;
    physic->SetKinematic(true);
    if (_defaultLayer >= 0) physic->SetLayer(1u << _defaultLayer);
    _stabilizationTimer = 0;
}

// Exact rest only: a body asleep reads zero, one that keeps creeping never does.
bool HeavyObjectPhysicStabilize::NeedStabilize() const {
    const engine::Rigidbody* body = physic ? physic->Rigidbody() : nullptr;
    if (!body || body->isKinematic()) return false;
    if (holdManager && holdManager->IsAnyoneHold()) return false;
    return body->velocity() == engine::Vector3(0);
}

}  // namespace Game::InteractiveObjects
