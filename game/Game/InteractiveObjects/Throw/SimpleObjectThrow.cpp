/*
 * Makes the holders let go, then pushes the body; without a body the holders are still released.
 */
#include "game/Game/InteractiveObjects/Throw/SimpleObjectThrow.h"

#include "engine/physics/Rigidbody.h"

namespace Game::InteractiveObjects::Throw {

bool SimpleObjectThrow::CanThrow() {
    return holdManager && holdManager->IsAnyoneHold();
}

void SimpleObjectThrow::Throw(const engine::Vector3& throwDirection) {
    if (holdManager) holdManager->CancelCapture();
    engine::Rigidbody* body = physic ? physic->Rigidbody() : nullptr;
    // The mass factor cancels out: a direction of length 5 on mass 2 gives force 10, and 10 / 2 is
    // an acceleration of 5 again.
    if (body) body->AddForce(throwDirection * body->mass(), engine::ForceMode::Force);
}

}  // namespace Game::InteractiveObjects::Throw
