/*
 * Throws by making the holders let go, freeing the body, changing its layer and pushing it with a
 * force scaled by its mass. The body must stop being kinematic before the push, since forces do
 * not move a kinematic body.
 */
#include "game/Game/InteractiveObjects/Throw/MultipleHoldObjectThrow.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Game::InteractiveObjects::Throw {

void MultipleHoldObjectThrow::Start() {
    _ignoreHeroLayer = engine::Physics::NameToLayer("IgnoreHero");
}

bool MultipleHoldObjectThrow::CanThrow() {
    return holdManager && holdManager->IsAnyoneHold();
}

void MultipleHoldObjectThrow::Throw(const engine::Vector3& throwDirection) {
    if (holdManager) holdManager->CancelCapture();
    if (!physic) return;
    physic->SetKinematic(false);
    // SetLayer is given a bit mask, not an index: layer 8 becomes 1 << 8 = 256. A negative index
    // would make the shift undefined.
    if (_ignoreHeroLayer >= 0) physic->SetLayer(1u << _ignoreHeroLayer);
    engine::Rigidbody* body = physic->Rigidbody();
    if (body) body->AddForce(throwDirection * body->mass(), engine::ForceMode::Force);
}

}  // namespace Game::InteractiveObjects::Throw
