#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Game/Environment/Areas/InteractiveArea.h"

namespace Game::Environment::Areas::Interactive {

// A catapult aimed at a marker: a carried object that enters it is thrown towards throwPoint.
class ThrowAreaWithPoint : public InteractiveArea {
public:
    engine::Ref<engine::Transform> throwPoint;
    float throwForce = 500;  // the velocity change is this x the physics step

    // The unit vector from origin to throwPoint times throwForce; zero while throwPoint is
    // missing or at origin.
    engine::Vector3 GetThrowDirection(const engine::Transform& origin) const;
    bool CanThrow() const { return static_cast<bool>(throwPoint); }

    void Start() override;
};

}  // namespace Game::Environment::Areas::Interactive
