/*
 * Computes a throw vector from the given origin towards the marker, of length throwForce whatever
 * the distance, and logs an error at start when the marker is missing.
 */
#include "game/Game/Environment/Areas/Interactive/ThrowAreaWithPoint.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Game::Environment::Areas::Interactive {

engine::Vector3 ThrowAreaWithPoint::GetThrowDirection(const engine::Transform& origin) const {
    if (!throwPoint) return engine::Vector3(0);
    const engine::Vector3 offset = throwPoint->position() - origin.position();
    const float length = glm::length(offset);
    // Dividing by a zero length would not give a usable direction.
    if (length <= 0) return engine::Vector3(0);
    // An offset of (3, 0, 4) has length 5, so a force of 500 gives (300, 0, 400).
    return offset / length * throwForce;
}

void ThrowAreaWithPoint::Start() {
    if (!throwPoint)
        engine::Log::Error("Throw area '{}' has no throwPoint transform; it throws nothing",
                           gameObject().name());
}

}  // namespace Game::Environment::Areas::Interactive
