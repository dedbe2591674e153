/*
 * Forwards static calls to the state behind them: layer calls go to the settings of the physics
 * module, collider calls to the physics world of the first collider's scene.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

int Physics::NameToLayer(std::string_view name) {
    return PhysicsModule::Get().settings().NameToLayer(name);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsModule::Get().settings().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return PhysicsModule::Get().settings().GetIgnoreLayerCollision(a, b);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // Without a scene there is no world to hold the pair, so the request is dropped.
    if (Scene* scene = a.gameObject().scene()) PhysicsWorld::Of(*scene).IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    Scene* scene = a.gameObject().scene();
    // No scene or no world reads as not ignored.
    PhysicsWorld* world = scene ? scene->GetSystem<PhysicsWorld>() : nullptr;
    return world && world->GetIgnoreCollision(a, b);
}

}  // namespace engine
