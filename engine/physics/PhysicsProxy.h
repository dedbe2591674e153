#pragma once
#include <cstdint>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What the physics world knows about one Bullet collision object (its user pointer):
// a body (the compound of its solid colliders), a trigger, or static geometry.
struct PhysicsProxy {
    enum class Kind : uint8_t { Body, Trigger, Static };
    Kind kind = Kind::Static;
    Rigidbody* body = nullptr;     // the body, or the body a trigger follows
    Collider* collider = nullptr;  // the collider of a trigger or static object
    GameObject* object = nullptr;  // whose layer filters this object
    int layer = 0;
};

}  // namespace engine
