#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/Common/PhysicComponent.h"

namespace Game::Characters::Movement {

// Keeps a hero on the ground: an upward velocity is turned into a stronger downward one.
class VelocityExtinguish : public engine::Component {
public:
    engine::Ref<Common::PhysicComponent> physic;
    bool angularToo = false;
    float extinguishModifierY = 10;

    void FixedUpdate() override {
        engine::Rigidbody* body = physic ? physic->Rigidbody() : nullptr;
        if (!body) return;
        engine::Vector3 v = body->velocity();
        if (v.y > 0) v.y = -(v.y * extinguishModifierY);
        body->SetVelocity(v);
        if (angularToo) body->SetAngularVelocity(engine::Vector3(0));
    }
};

}  // namespace Game::Characters::Movement
