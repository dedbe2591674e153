/*
 * Turns the marker's forward direction into a throw vector scaled by throwForce, and logs an error
 * at start when there is no marker.
 */
#include "game/Game/Environment/Areas/ThrowAreaWithDirection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Game::Environment::Areas {

engine::Vector3 ThrowAreaWithDirection::ThrowDirection() const {
    if (!throwDirection) return engine::Vector3(0);
    // Depends only on the marker and throwForce, not on where the thrown object is.
    return throwDirection->forward() * throwForce;
}

void ThrowAreaWithDirection::Start() {
    if (!throwDirection)
        engine::Log::Error("Throw area '{}' has no throwDirection transform; it throws nothing",
                           gameObject().name());
}

}  // namespace Game::Environment::Areas
