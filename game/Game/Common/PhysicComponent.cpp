/*
 * Forwards each switch to the rigid body, and does nothing when none is set.
 */
#include "game/Game/Common/PhysicComponent.h"

#include <bit>

#include "engine/core/GameObject.h"

namespace Game::Common {

void PhysicComponent::SetLayer(uint32_t mask) {
    // countr_zero turns the mask into a layer index, so 8 gives 3; a zero mask would give 32 and
    // is rejected.
    if (!rigidbody || mask == 0) return;
    rigidbody->gameObject().SetLayer(std::countr_zero(mask));
}

void PhysicComponent::SetConstrains(uint32_t constraints) {
    if (rigidbody) rigidbody->SetConstraints(constraints);
}

void PhysicComponent::SetKinematic(bool state) {
    if (rigidbody) rigidbody->SetIsKinematic(state);
}

void PhysicComponent::EnableGravity(bool state) {
    if (rigidbody) rigidbody->SetUseGravity(state);
}

}  // namespace Game::Common
