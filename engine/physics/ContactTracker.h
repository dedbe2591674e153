#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsProxy.h"

class btDispatcher;
class btPersistentManifold;

namespace engine {

class Collider;

// The contact bookkeeping of one physics world: which collider pairs touch after a step,
// what began and ended since the step before, and the calls that report it to both sides
// (OnCollisionEnter/Exit, OnTriggerEnter/Exit). The world collects during its step and
// dispatches after it, in a fixed order: exits, then enters, each sorted by collider ids.
class ContactTracker {
public:
    // An overlapping trigger pair found without Bullet's manifolds: collider ids, a < b.
    struct TriggerKey {
        uint32_t a, b;
    };

    // colliders: the world's live colliders by id, as long as this lives.
    explicit ContactTracker(const std::unordered_map<uint32_t, Collider*>& colliders)
        : _colliders(colliders) {}

    // After a step: the pairs that touch now, from Bullet's manifolds and the trigger
    // overlaps found without them; compared with the last step's.
    void Collect(btDispatcher& dispatcher, const std::vector<TriggerKey>& triggerOverlaps);
    // Reports what Collect found. Handlers may add or remove colliders meanwhile.
    void Dispatch();
    // A collider left the world: its pairs end without an exit.
    void Forget(uint32_t colliderId);

    // The collider of a proxy's child shape (a body's compound child), else its first.
    static Collider* ResolveCollider(const PhysicsProxy& p, int childIndex);

private:
    struct ContactKey {
        uint32_t a, b;  // collider ids, a < b
        bool trigger;
        bool operator==(const ContactKey&) const = default;
        bool operator<(const ContactKey& o) const {
            return a != o.a ? a < o.a : b != o.b ? b < o.b : trigger < o.trigger;
        }
    };
    struct Touch {
        ContactKey key;
        const btPersistentManifold* manifold;  // valid until the next step
    };
    struct ContactRecord {
        ContactKey key;
        std::vector<ContactPoint> points;  // as seen from collider a
        Vector3 relativeVelocity{0};       // of b relative to a
    };

    void FillEnter(ContactRecord& r, const btPersistentManifold& m) const;
    void Deliver(const ContactRecord& r, bool enter, bool trigger) const;

    const std::unordered_map<uint32_t, Collider*>& _colliders;
    std::vector<ContactKey> _contacts;  // touching after the last step, sorted
    std::vector<Touch> _touches;        // this step's, before sorting
    std::vector<ContactRecord> _enters, _exits;
};

}  // namespace engine
