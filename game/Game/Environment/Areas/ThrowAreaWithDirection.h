#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Game/Environment/Areas/InteractiveArea.h"

namespace Game::Environment::Areas {

// A launch pad: a carried object that enters it is thrown along throwDirection's forward.
class ThrowAreaWithDirection : public InteractiveArea {
public:
    engine::Ref<engine::Transform> throwDirection;  // its forward (+Z) is the direction
    float throwForce = 500;                         // the velocity change is this x the physics step

    // Forward of throwDirection times throwForce; zero while throwDirection is missing.
    engine::Vector3 ThrowDirection() const;
    bool CanThrow() const { return static_cast<bool>(throwDirection); }

    void Start() override;
};

}  // namespace Game::Environment::Areas
