/*
 * Keeps the pieces still until the vase breaks, then removes the vase's component, collider and
 * body and hands the pieces over to physics. The game object itself is not destroyed.
 */
#include "game/Game/Environment/Destruction/VaseDestructible.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/Infrastructure/Sound/ISoundService.h"
#include "game/Infrastructure/Sound/Sounds.h"

namespace Game::Environment::Destruction {

void VaseDestructible::Start() {
    engine::Collider* intact = collider.Get();
    for (const auto& piece : cutParts) {
        engine::Rigidbody* body = piece.Get();
        if (!body) continue;
        // The pieces overlap the intact vase, so without this the two would be pushed apart. Only
        // a collider on the piece's own object is considered.
        if (auto* pieceCollider = body->gameObject().GetComponent<engine::Collider>();
            pieceCollider && intact)
            engine::Physics::IgnoreCollision(*intact, *pieceCollider);
        body->SetIsKinematic(true);
    }
}

void VaseDestructible::Destroy() {
    if (IsDestroyRequested()) return;
    if (_soundService) _soundService->Play(Infrastructure::Sound::Sounds::kVase);
    engine::Destroy(*this);
    if (auto* intact = collider.Get()) engine::Destroy(*intact);
    if (auto* body = rigidbody.Get()) engine::Destroy(*body);
    // Comes after the removal of the intact vase has been requested; empty entries are skipped as
    // in Start.
    for (const auto& piece : cutParts)
        if (engine::Rigidbody* body = piece.Get()) body->SetIsKinematic(false);
}

}  // namespace Game::Environment::Destruction
