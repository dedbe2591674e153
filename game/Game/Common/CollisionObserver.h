/*
 * Passes the engine's collision enter and exit callbacks on to subscribers, so other components
 * can react to this object's contacts. The collision goes on by reference, so a listener should
 * copy whatever it needs later.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collision.h"

namespace Game::Common {

// Turns the solid contacts of this object's collider into events.
class CollisionObserver : public engine::Component {
public:
    engine::Event<engine::OwnedBy<CollisionObserver>, const engine::Collision&> OnEnter;
    engine::Event<engine::OwnedBy<CollisionObserver>, const engine::Collision&> OnExit;

    void OnCollisionEnter(const engine::Collision& collision) override { OnEnter.Invoke(collision); }
    void OnCollisionExit(const engine::Collision& collision) override { OnExit.Invoke(collision); }
};

}  // namespace Game::Common
