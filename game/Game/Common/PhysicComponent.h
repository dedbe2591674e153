#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace Game::Common {

// The rigid body of this object, behind the few switches the game flips on it.
class PhysicComponent : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> rigidbody;

    engine::Rigidbody* Rigidbody() const { return rigidbody.Get(); }

    // mask carries one layer bit; the body's object moves to that layer.
    void SetLayer(uint32_t mask);
    void SetConstrains(uint32_t constraints);
    void SetKinematic(bool state);
    void EnableGravity(bool state);
};

}  // namespace Game::Common
