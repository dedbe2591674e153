/*
 * Sets up floors, boxes and balls and moves time on in exact physics steps, so tests can reckon by
 * step count: 50 steps are one second. Builders place the object before adding collider and body,
 * and return the part a test goes on to use.
 */
#pragma once
// Small builders shared by the physics and navigation tests.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/HeadlessWorld.h"

namespace physics_test {

using namespace engine;

// One physics step per Step(): frames of exactly the fixed delta.
inline void Steps(engine::testing::HeadlessWorld& world, int n) {
    for (int i = 0; i < n; ++i) world.Step(0.02);
}

inline GameObject& Floor(float y = 0, Vector3 size = Vector3(40, 1, 40)) {
    auto& floor = GameObject::Create("Floor");
    // y is the height of the top face: with y = 0 and a 1 m thickness the centre goes to -0.5. No
    // body is added, so the floor is static.
    floor.transform().SetPosition(Vector3(0, y - size.y / 2, 0));
    floor.AddComponent<BoxCollider>().SetSize(size);
    return floor;
}

inline Rigidbody& BoxBody(const std::string& name, Vector3 position, Vector3 size = Vector3(1),
                          float mass = 1) {
    auto& o = GameObject::Create(name);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>().SetSize(size);
    auto& body = o.AddComponent<Rigidbody>();
    body.SetMass(mass);
    return body;
}

inline Rigidbody& Ball(const std::string& name, Vector3 position, float radius = 0.5f) {
    auto& o = GameObject::Create(name);
    o.transform().SetPosition(position);
    o.AddComponent<SphereCollider>().SetRadius(radius);
    return o.AddComponent<Rigidbody>();
}

// Records contact callbacks as "<object>.<Callback>:<other object>".
struct ContactLog : Component {
    // Borrowed from the caller, so the vector must outlive the component's callbacks.
    std::vector<std::string>* out = nullptr;
    // Copies of entered collisions, for checks on points and velocities the text log leaves out.
    std::vector<Collision> collisions;
    explicit ContactLog(std::vector<std::string>* o) : out(o) {}
    void Add(const char* what, const Collider& other) {
        // Objects are told apart by name alone, as in zone.TriggerEnter:mover, so names in a test
        // should differ.
        out->push_back(gameObject().name() + "." + what + ":" + other.gameObject().name());
    }
    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        Add("CollisionEnter", *c.collider);
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", *c.collider); }
};

}  // namespace physics_test
