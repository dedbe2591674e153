#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
    Vector3 point;         // world position, on the surface of this collider
    Vector3 normal;        // world, pointing from the other collider towards this one
    float separation = 0;  // metres, negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision callback receives. Pointers are valid for the duration of the call.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, nullptr for static geometry
    GameObject* gameObject = nullptr;  // the other collider's object
    // Velocity of the other side relative to this one at the contact, metres per second,
    // taken before the step resolved the impact (zero on exit).
    Vector3 relativeVelocity{0};
    std::vector<ContactPoint> contacts;  // empty on exit
};

}  // namespace engine
