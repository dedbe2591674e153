#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/PhysicsSettings.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class ConfigurableJoint;
class Rigidbody;

// The engine module behind physics: the project settings and the frame hooks that step
// every loaded scene's world (FixedPhysics) and dispatch its contacts (FixedContacts).
class PhysicsModule final : public EngineModule {
public:
    explicit PhysicsModule(Engine& engine);
    static PhysicsModule& Get();  // of the running engine
    PhysicsSettings& settings() { return _settings; }

private:
    PhysicsSettings _settings;
};

// One Bullet dynamics world per scene: its bodies, colliders and joints, and the step.
// Components register themselves when enabled; the world steps once per fixed step, and
// its ContactTracker reports the contacts that began and ended.
// The world is locked while it steps: contacts are buffered and dispatched afterwards,
// so handlers may change anything; adding, removing or rebuilding a body, collider or
// joint during the step itself throws std::logic_error.
class PhysicsWorld final : public SceneSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld& Of(Scene& scene) { return scene.GetOrAddSystem<PhysicsWorld>(); }

    // Before a step's FixedUpdate: a later step of the same frame starts the bodies that
    // code placed this frame where it placed them (HoldPlacedBodies).
    void BeginStep();
    void Step(float dt);
    void DispatchContacts();

    // Per-pair ignoring of two colliders (their bodies' shapes for solid ones).
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    btDiscreteDynamicsWorld& bullet() { return *_world; }
    bool isStepping() const { return _stepping; }

    // Component side.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);  // shape or trigger flag changed
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void BodyChanged(Rigidbody& b);  // kinematic switch: re-filter its pairs
    void AddJoint(ConfigurableJoint& j);
    void RemoveJoint(ConfigurableJoint& j);
    void JointChanged(ConfigurableJoint& j);
    // Applies pending registrations, shape rebuilds and joint changes now.
    void Flush();

    bool ShouldPair(const PhysicsProxy& a, const PhysicsProxy& b) const;

private:
    struct Impl;

    void RequireNotStepping(const char* change) const;
    Rigidbody* FindOwner(const Collider& c) const;
    void Reassign(Collider& c);
    void AttachCollider(Collider& c);
    void DetachCollider(Collider& c);
    void CreateOwnObject(Collider& c);
    void DestroyOwnObject(Collider& c);
    void RebuildBodyShape(Rigidbody& b);
    void HoldPlacedBodies();
    void AddBodyToWorld(Rigidbody& b);
    void RemoveBodyFromWorld(Rigidbody& b);
    void RefreshBody(Rigidbody& b);
    void RefreshOwn(Collider& c);
    void RefreshAll();
    bool PairIgnored(const PhysicsProxy& a, const PhysicsProxy& b) const;
    bool Joined(const Rigidbody& a, const Rigidbody& b) const;
    void FlushBodies();
    void FlushJoints();
    void RebuildJoint(ConfigurableJoint& j);
    void DestroyJointConstraint(ConfigurableJoint& j);
    void ApplyJointLimits(ConfigurableJoint& j);
    void SyncTransformsIn();
    void RestOwnObject(Collider& c, bool wake);
    void StartKinematicMoves(float dt);
    void SyncTransformsOut();
    void CheckLayers();

    std::unique_ptr<Impl> _impl;
    btDiscreteDynamicsWorld* _world = nullptr;
    PhysicsSettings* _settings = nullptr;
    unsigned _matrixVersion = 0;
    uint32_t _nextId = 1;
    bool _stepping = false;
    bool _dirty = true;
    int64_t _lastStepFrame = -1;  // the frame of the last step
    // Pairs were made anew since the last step: every trigger and static collider takes
    // part in the next one, so no contact goes missing while its pair is rebuilt.
    bool _wakeOwnObjects = true;

    std::vector<Collider*> _colliders;
    std::unordered_map<uint32_t, Collider*> _byId;
    std::vector<Rigidbody*> _bodies;
    std::vector<ConfigurableJoint*> _joints;
    std::unordered_set<uint64_t> _ignoredPairs;  // collider instance id pairs, smaller id high
    ContactTracker _contacts{_byId};
};

}  // namespace engine
