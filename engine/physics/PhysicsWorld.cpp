#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Overlap.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Set on each joint constraint in RebuildJoint, overriding the world's lower count.
constexpr int kJointSolverIterations = 40;
// Contacts get half as many: enough that a body held on a joint and pressed against a wall
// by its carrier is held off the wall rather than pulled into it by the joint's extra passes.
constexpr int kContactSolverIterations = 20;

// Puts the smaller id in the upper half, so both orders give one key: (7, 3) and (3, 7) each
// become 3 above 7. The casts to uint32_t keep a negative id from sign-extending over the other
// half.
uint64_t PairKey(int32_t a, int32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// Relies on the user pointer being set before an object enters the world; AddBody and
// CreateOwnObject both do so. The proxy is a member of the component, not a separate allocation.
const PhysicsProxy& ProxyOf(const btCollisionObject* o) {
    return *static_cast<const PhysicsProxy*>(o->getUserPointer());
}

// A body's proxy has no collider of its own and stands for the whole list; the other kinds stand
// for one collider.
void ForEachCollider(const PhysicsProxy& p, auto&& fn) {
    if (p.kind == PhysicsProxy::Kind::Body) {
        for (Collider* c : p.body->colliders()) fn(*c);
    } else if (p.collider) {
        fn(*p.collider);
    }
}

// The pose a collider's own object takes: its transform plus its centre offset.
btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    // The centre is in local units, so it is scaled first and then rotated. A centre of (0, 1, 0)
    // at scale 2 without rotation gives an offset of (0, 2, 0).
    Vector3 offset = t.rotation() * (c.center() * t.lossyScale());
    return btTransform(ToBt(t.rotation()), ToBt(t.position() + offset));
}

}  // namespace

// ---- module ---------------------------------------------------------------------------

PhysicsModule::PhysicsModule(Engine& engine) {
    _settings.Assign(AssetDatabase::Current().project());
    auto forScenes = [&engine](auto&& fn) {
        SceneManager& scenes = engine.scenes();
        if (Scene* active = scenes.activeScene())
            if (auto* w = active->GetSystem<PhysicsWorld>()) fn(*w);
        if (auto* w = scenes.persistentScene().GetSystem<PhysicsWorld>()) fn(*w);
    };
    engine.AddHook(FramePhase::FixedStepBegin,
                   [forScenes] { forScenes([](PhysicsWorld& w) { w.BeginStep(); }); });
    engine.AddHook(FramePhase::FixedPhysics,
                   [forScenes] { forScenes([](PhysicsWorld& w) { w.Step(Time::fixedDeltaTime()); }); });
    engine.AddHook(FramePhase::FixedContacts,
                   [forScenes] { forScenes([](PhysicsWorld& w) { w.DispatchContacts(); }); });
}

// Creates the module on first use, which also installs its hooks. Without a running engine there
// is nothing to attach to, so it throws.
PhysicsModule& PhysicsModule::Get() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("Physics needs a running engine");
    return engine->GetOrAddModule<PhysicsModule>(*engine);
}

// ---- world ----------------------------------------------------------------------------

// Trigger pairs bypass Bullet's narrow phase: a trigger only needs to know whether it
// overlaps, not the contact points and manifold a solid pair is solved from. Each pair's
// answer is kept with the poses it was found at and reused while neither side has moved.
// Pairs with a triangle mesh on one side go through Bullet's manifolds as solid pairs do.
struct TriggerDispatcher : btCollisionDispatcher {
    struct Pair {
        const btCollisionObject* a;
        const btCollisionObject* b;
        btTransform poseA, poseB;
        uint32_t first, count;  // its overlaps in the step's key list
    };

    explicit TriggerDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
        setNearCallback(&TriggerDispatcher::Near);
    }

    static void Near(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto& self = static_cast<TriggerDispatcher&>(d);
        if (!self.TestTrigger(pair)) defaultNearCallback(pair, d, info);
    }

    // Starts a step's narrow phase: the last step's answers become the ones to reuse.
    void BeginStep() {
        std::swap(pairs, lastPairs);
        std::swap(keys, lastKeys);
        pairs.clear();
        keys.clear();
    }

    bool TestTrigger(btBroadphasePair& pair);

    std::vector<Pair> pairs, lastPairs;  // a pair's slot (plus one) is in its m_internalTmpValue
    std::vector<ContactTracker::TriggerKey> keys, lastKeys;
    std::vector<std::pair<int, int>> parts;
};

struct PhysicsWorld::Impl : btOverlapFilterCallback {
    explicit Impl(PhysicsWorld& physics) : owner(physics), dispatcher(&config) {
        world.setForceUpdateAllAabbs(false);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
    }
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return owner.ShouldPair(ProxyOf(a), ProxyOf(b));
    }

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    TriggerDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

bool TriggerDispatcher::TestTrigger(btBroadphasePair& pair) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const PhysicsProxy& pa = ProxyOf(a);
    const PhysicsProxy& pb = ProxyOf(b);
    if (pa.kind != PhysicsProxy::Kind::Trigger && pb.kind != PhysicsProxy::Kind::Trigger) return false;
    if (pair.m_algorithm) return false;  // a mesh pair, already in Bullet's hands
    const btCollisionShape& sa = *a->getCollisionShape();
    const btCollisionShape& sb = *b->getCollisionShape();
    if (!CanTestOverlap(sa) || !CanTestOverlap(sb)) return false;

    Pair next{a, b, a->getWorldTransform(), b->getWorldTransform(), static_cast<uint32_t>(keys.size()), 0};
    const int slot = pair.m_internalTmpValue - 1;
    const Pair* last = slot >= 0 && slot < static_cast<int>(lastPairs.size()) ? &lastPairs[slot] : nullptr;
    if (last && last->a == a && last->b == b && last->poseA == next.poseA && last->poseB == next.poseB) {
        keys.insert(keys.end(), lastKeys.begin() + last->first, lastKeys.begin() + last->first + last->count);
    } else {
        parts.clear();
        Overlaps(sa, next.poseA, sb, next.poseB, parts);
        for (auto [ia, ib] : parts) {
            const Collider* ca = ContactTracker::ResolveCollider(pa, ia);
            const Collider* cb = ContactTracker::ResolveCollider(pb, ib);
            if (ca && cb && ca != cb)
                keys.push_back(
                    {std::min(ca->physicsId(), cb->physicsId()), std::max(ca->physicsId(), cb->physicsId())});
        }
    }
    next.count = static_cast<uint32_t>(keys.size()) - next.first;
    pairs.push_back(next);
    pair.m_internalTmpValue = static_cast<int>(pairs.size());
    return true;
}

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>(*this)) {
    _world = &_impl->world;
    _settings = &PhysicsModule::Get().settings();
    // Starting from the current version keeps the first CheckLayers from refreshing everything for
    // nothing.
    _matrixVersion = _settings->matrixVersion();
    _world->setGravity(ToBt(_settings->gravity));
    _world->getSolverInfo().m_numIterations = kContactSolverIterations;
    // Runs inside stepSimulation before the tick, when the step length is known and the solver has
    // not yet read the velocities.
    _world->setInternalTickCallback(
        [](btDynamicsWorld* w, btScalar dt) {
            static_cast<PhysicsWorld*>(w->getWorldUserInfo())->StartKinematicMoves(dt);
        },
        this, /*isPreTick=*/true);
}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the world (moved to another scene): leave them detached.
    for (ConfigurableJoint* j : _joints) {
        // Constraints refer to the Bullet bodies, so they go first, while those bodies still
        // exist.
        DestroyJointConstraint(*j);
        // With the pointer cleared, the joint's own destructor won't call back into a world that
        // is gone.
        j->_world = nullptr;
    }
    for (Collider* c : _colliders) {
        // Does nothing for a solid collider on a body, which has no object of its own.
        DestroyOwnObject(*c);
        c->_world = nullptr;
        c->_owner = nullptr;
    }
    for (Rigidbody* b : _bodies) {
        RemoveBodyFromWorld(*b);
        b->_colliders.clear();
        b->_joints.clear();
        // The body goes before the compound it uses as its shape.
        b->_body.reset();
        b->_compound.reset();
        b->_world = nullptr;
    }
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(_world->getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    _world->setGravity(ToBt(g));
    // Bullet keeps a gravity per body, and its setGravity passes the new value to active bodies
    // only. So each body applies it again and is woken, or a sleeping one would stay at rest under
    // the old value.
    for (Rigidbody* b : _bodies) {
        b->ApplyGravity();
        b->WakeUp();
    }
}

// ---- filtering ------------------------------------------------------------------------

bool PhysicsWorld::ShouldPair(const PhysicsProxy& a, const PhysicsProxy& b) const {
    if (a.body && a.body == b.body) return false;  // parts of one body never touch
    if (!_settings->LayersCollide(a.layer, b.layer)) return false;
    const bool triggerPair = a.kind == PhysicsProxy::Kind::Trigger || b.kind == PhysicsProxy::Kind::Trigger;
    if (triggerPair) {
        // One side must belong to a body. A trigger that follows a body has that body in its
        // proxy, so it does pair with static colliders and with free triggers.
        if (!a.body && !b.body) return false;  // static against static
    } else {
        auto dynamic = [](const PhysicsProxy& p) {
            return p.kind == PhysicsProxy::Kind::Body && !p.body->isKinematic();
        };
        // Two solid objects pair only if at least one is a dynamic body: kinematic against static
        // or kinematic has nothing to push.
        if (!dynamic(a) && !dynamic(b)) return false;
        // Asked for solid pairs only, so a trigger on one joined body still senses the other.
        if (a.body && b.body && Joined(*a.body, *b.body)) return false;
    }
    return !PairIgnored(a, b);
}

// Bullet pairs whole objects, so one ignored collider pair is enough to filter out both. For
// bodies with two and three colliders up to six keys are looked up, and a single hit counts.
bool PhysicsWorld::PairIgnored(const PhysicsProxy& a, const PhysicsProxy& b) const {
    if (_ignoredPairs.empty()) return false;
    bool ignored = false;
    ForEachCollider(a, [&](const Collider& ca) {
        ForEachCollider(b, [&](const Collider& cb) {
            if (_ignoredPairs.count(PairKey(ca.GetInstanceID(), cb.GetInstanceID()))) ignored = true;
        });
    });
    return ignored;
}

// Searching a's list is enough, because RebuildJoint enters a joint in the lists of both its
// bodies. A joint to the world has no second body and matches nothing here.
bool PhysicsWorld::Joined(const Rigidbody& a, const Rigidbody& b) const {
    for (ConfigurableJoint* j : a._joints)
        if (j->_constraint && !j->enableCollision &&
            ((j->_bodyA == &a && j->_bodyB == &b) || (j->_bodyA == &b && j->_bodyB == &a)))
            return true;
    return false;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    uint64_t key = PairKey(a.GetInstanceID(), b.GetInstanceID());
    // Both calls tell whether the set really changed; a repeated request then skips the costly
    // re-add.
    bool changed = ignore ? _ignoredPairs.insert(key).second : _ignoredPairs.erase(key) > 0;
    if (!changed) return;
    // Refreshing one side is enough, since removing an object drops its pairs with everything, b
    // included. A collider with its own object is re-added alone, one in a compound together with
    // its body.
    if (a._world == this) {
        if (a._object)
            RefreshOwn(a);
        else if (a._owner)
            RefreshBody(*a._owner);
    }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return _ignoredPairs.count(PairKey(a.GetInstanceID(), b.GetInstanceID())) > 0;
}

// Re-adding an object drops its pairs and manifolds; the broadphase pairs it afresh
// (through the filter) in the next step.
void PhysicsWorld::RefreshBody(Rigidbody& b) {
    if (!b._inWorld) return;
    RemoveBodyFromWorld(b);
    AddBodyToWorld(b);
}

void PhysicsWorld::RefreshOwn(Collider& c) {
    if (!c._object) return;
    _world->removeCollisionObject(c._object.get());
    _world->addCollisionObject(c._object.get());
    // Bullet skips a pair when neither side is active. Waking these objects for one step lets the
    // fresh pairs be computed even if everything around is at rest.
    _wakeOwnObjects = true;
}

void PhysicsWorld::RefreshAll() {
    for (Rigidbody* b : _bodies) RefreshBody(*b);
    for (Collider* c : _colliders) RefreshOwn(*c);
}

// Layers are polled once per step. The filter reads the layer copied into each proxy, so a change
// on a game object has no effect until it is copied here and the object is re-added.
void PhysicsWorld::CheckLayers() {
    if (_matrixVersion != _settings->matrixVersion()) {
        _matrixVersion = _settings->matrixVersion();
        // Remaining layer differences are still handled below, which may re-add an object a second
        // time in the same step.
        RefreshAll();
    }
    for (Rigidbody* b : _bodies) {
        int layer = b->gameObject().layer();
        if (layer == b->_proxy.layer) continue;
        // Must be stored before the refresh, because the filter reads the proxy while the object
        // is paired again.
        b->_proxy.layer = layer;
        RefreshBody(*b);
    }
    for (Collider* c : _colliders) {
        if (!c->_object) continue;
        int layer = c->gameObject().layer();
        if (layer == c->_proxy.layer) continue;
        c->_proxy.layer = layer;
        RefreshOwn(*c);
    }
}

// ---- colliders ------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindOwner(const Collider& c) const {
    // The nearest registered body wins, starting at the collider's own object. A Rigidbody that
    // isn't in this world is passed over and the search goes on to its parents.
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->_world == this) return rb;
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider& c) {
    RequireNotStepping("add a collider");
    if (c._world) return;
    c._world = this;
    // Contact records hold this id instead of a pointer, so a record may outlive its collider and
    // be recognised as stale.
    c._id = _nextId++;
    _colliders.push_back(&c);
    _byId[c._id] = &c;
    // Must come before AttachCollider, which chooses between the compound and an own object by the
    // owner.
    c._owner = FindOwner(c);
    AttachCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    RequireNotStepping("remove a collider");
    if (c._world != this) return;
    DetachCollider(c);
    _colliders.erase(std::remove(_colliders.begin(), _colliders.end(), &c), _colliders.end());
    _byId.erase(c._id);
    _contacts.Forget(c._id);
    c._world = nullptr;
    c._owner = nullptr;
}

// Replaces the shape but keeps the id and the contact keys. A touch that persists through the
// rebuild therefore gives neither an exit nor a new enter.
void PhysicsWorld::ColliderChanged(Collider& c) {
    RequireNotStepping("rebuild a collider");
    if (c._world != this) return;
    DetachCollider(c);
    AttachCollider(c);
}

void PhysicsWorld::Reassign(Collider& c) {
    Rigidbody* owner = FindOwner(c);
    if (owner == c._owner) return;
    // Detaching needs the old owner, whose list the collider is in, so the owner changes in
    // between.
    DetachCollider(c);
    c._owner = owner;
    AttachCollider(c);
}

// A solid collider on a body only joins the body's list, and the compound is rebuilt at the next
// flush, so adding ten colliders costs one rebuild. Triggers and colliders without a body get
// their own Bullet object at once.
void PhysicsWorld::AttachCollider(Collider& c) {
    if (c._owner && !c.isTrigger()) {
        c._childIndex = -1;  // joins the compound at the next flush
        c._owner->_colliders.push_back(&c);
        c._owner->_shapeDirty = true;
        _dirty = true;
    } else {
        CreateOwnObject(c);
    }
}

void PhysicsWorld::DetachCollider(Collider& c) {
    if (c._object) {
        DestroyOwnObject(c);
        return;
    }
    Rigidbody* owner = c._owner;
    if (!owner) return;
    auto& list = owner->_colliders;
    auto it = std::find(list.begin(), list.end(), &c);
    if (it == list.end()) return;
    // The body is using this collider's shape itself and the compound is empty, so there is no
    // child to remove. The body goes back to the compound before the shape is freed below, and
    // leaves the world while its shape is swapped.
    if (owner->_directShape && c._childIndex == 0) {
        bool wasIn = owner->_inWorld;
        RemoveBodyFromWorld(*owner);
        owner->_body->setCollisionShape(owner->_compound.get());
        owner->_directShape = false;
        list.erase(list.begin());
        if (wasIn) AddBodyToWorld(*owner);
    } else if (c._childIndex >= 0 && owner->_compound) {
        // Keep the compound's children and the list in the same order: Bullet moves the
        // last child into the removed slot.
        int last = owner->_compound->getNumChildShapes() - 1;
        owner->_compound->removeChildShapeByIndex(c._childIndex);
        // Follow the same move in the list. Removing A from A, B, C puts C in slot 0; the swap
        // gives C, B, A, C's index becomes 0, and erasing position 2 leaves C, B.
        if (c._childIndex != last) {
            std::swap(list[c._childIndex], list[last]);
            list[c._childIndex]->_childIndex = c._childIndex;
        }
        // Erased by position, not popped from the back, because colliders attached since the last
        // flush may stand behind the last child.
        list.erase(list.begin() + last);
    } else {
        // Attached since the last flush, so the compound doesn't know it yet.
        list.erase(it);
    }
    c._childIndex = -1;
    // Freed only now that neither the body nor the compound points at it.
    c._shape.reset();
    owner->_shapeDirty = true;
    _dirty = true;
}

void PhysicsWorld::CreateOwnObject(Collider& c) {
    // A mirrored object has a negative scale; the shape takes its size from the absolute value.
    c._shape = c.CreateShape(glm::abs(c.transform().lossyScale()));
    c._object = std::make_unique<btCollisionObject>();
    c._object->setCollisionShape(c._shape.get());
    c._object->setWorldTransform(ColliderPose(c));
    c._object->setFriction(_settings->defaults.friction);
    c._proxy.collider = &c;
    c._proxy.body = c._owner;
    c._proxy.object = &c.gameObject();
    c._proxy.layer = c.gameObject().layer();
    if (c.isTrigger()) {
        c._proxy.kind = PhysicsProxy::Kind::Trigger;
        c._object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                     btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        c._proxy.kind = PhysicsProxy::Kind::Static;
        c._object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    // Bullet leaves the activation of these to us: see RestOwnObject.
    c._object->forceActivationState(ACTIVE_TAG);
    // The filter reads the proxy as soon as the object is paired, so the proxy is filled and
    // linked before the object is added.
    c._object->setUserPointer(&c._proxy);
    // Remembering the version keeps the next SyncTransformsIn from taking this pose for a move.
    c._syncedVersion = c.transform().changeVersion();
    _world->addCollisionObject(c._object.get());
    _wakeOwnObjects = true;
}

void PhysicsWorld::DestroyOwnObject(Collider& c) {
    if (!c._object) return;
    // Out of the world first, then the object, then the shape the object points to.
    _world->removeCollisionObject(c._object.get());
    c._object.reset();
    c._shape.reset();
}

// ---- bodies ---------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& b) {
    RequireNotStepping("add a body");
    if (b._world) return;
    b._world = this;
    b._compound = std::make_unique<btCompoundShape>();
    // There is no motion state: poses travel through SyncTransformsIn and SyncTransformsOut
    // instead.
    btRigidBody::btRigidBodyConstructionInfo info(b._mass, nullptr, b._compound.get());
    const PhysicsDefaults& defaults = _settings->defaults;
    info.m_friction = defaults.friction;
    info.m_linearSleepingThreshold = defaults.linearSleepThreshold;
    info.m_angularSleepingThreshold = defaults.angularSleepThreshold;
    b._body = std::make_unique<btRigidBody>(info);
    const Transform& t = b.transform();
    btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
    b._body->setWorldTransform(pose);
    b._body->setInterpolationWorldTransform(pose);
    // Current and previous start equal, so the body doesn't appear to travel on its first step.
    b._currentPosition = b._previousPosition = t.position();
    b._currentRotation = b._previousRotation = t.rotation();
    b._syncedVersion = t.changeVersion();
    b._proxy = PhysicsProxy{PhysicsProxy::Kind::Body, &b, nullptr, &b.gameObject(), b.gameObject().layer()};
    b._body->setUserPointer(&b._proxy);
    b._shapeDirty = true;
    _bodies.push_back(&b);
    // Colliders registered before this body may sit on its object or below it. Now that b._world
    // is set, FindOwner can return the body and they move over to it.
    for (size_t i = 0; i < _colliders.size(); ++i) Reassign(*_colliders[i]);
    // Built at once, without waiting for a flush, so the body is already in the world when its
    // object is active.
    RebuildBodyShape(b);
    for (ConfigurableJoint* j : _joints)
        if (!j->_constraint) j->_connectionDirty = true;  // may have waited for this body
    _dirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    RequireNotStepping("remove a body");
    if (b._world != this) return;
    // Joints go while the Bullet body still exists. Destroying one may re-add a body to the world,
    // so this has to precede the removal below.
    for (size_t i = 0; i < _joints.size(); ++i) {
        ConfigurableJoint& j = *_joints[i];
        if (j._bodyA == &b || j._bodyB == &b) {
            DestroyJointConstraint(j);
            // The joint stays registered and connects again if a body returns.
            j._connectionDirty = true;
        }
    }
    RemoveBodyFromWorld(b);
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), &b), _bodies.end());
    b._world = nullptr;  // FindOwner now skips it
    for (size_t i = 0; i < _colliders.size(); ++i) {
        Collider& c = *_colliders[i];
        if (c._owner != &b) continue;
        // Its solid colliders leave the compound as it goes; triggers just lose their body.
        c._childIndex = -1;
        c._shape.reset();
        if (c._object) DestroyOwnObject(c);
        // The search may now find a body higher up in the hierarchy. If there is none, a solid
        // collider becomes static.
        c._owner = FindOwner(c);
        AttachCollider(c);
    }
    b._colliders.clear();
    b._joints.clear();
    b._body.reset();
    b._compound.reset();
    _dirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& b) {
    RequireNotStepping("re-add a body");
    if (b._world != this) return;
    // Re-adding also reapplies the kinematic flag, mass, damping and factors, since AddBodyToWorld
    // sets them each time.
    RefreshBody(b);
    // Triggers that follow it and static colliders may now pair differently.
    for (Collider* c : _colliders)
        if (c->_object && c->_owner == &b) RefreshOwn(*c);
}

void PhysicsWorld::AddBodyToWorld(Rigidbody& b) {
    if (b._inWorld || !b._body) return;
    btRigidBody& body = *b._body;
    // Clear the kinematic flag first and set it again if needed, so a body can change in either
    // direction.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b._isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    b.ApplyMassProperties();
    b.ApplyDamping();
    b.ApplyFactors();
    if (b._isKinematic) {
        // A kinematic body is moved by code, so Bullet must not put it to sleep. Bullet's ordinary
        // state setter can't leave this state, which is why the way back to dynamic uses the
        // forced one.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else if (body.getActivationState() == DISABLE_DEACTIVATION) {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    _world->addRigidBody(&body);
    // After addRigidBody, because that call writes the world's gravity into the body and would
    // override its own setting.
    b.ApplyGravity();
    b._inWorld = true;
    _wakeOwnObjects = true;
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& b) {
    if (!b._inWorld) return;
    _world->removeRigidBody(b._body.get());
    b._inWorld = false;
}

void PhysicsWorld::RebuildBodyShape(Rigidbody& b) {
    bool wasIn = b._inWorld;
    RemoveBodyFromWorld(b);
    btCompoundShape& compound = *b._compound;
    // Taking children from the end means no other child changes its slot.
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    b._body->setCollisionShape(&compound);
    b._directShape = false;
    const Transform& bt = b.transform();
    btTransform bodyPose(ToBt(bt.rotation()), ToBt(bt.position()));
    // Children are stored relative to the body: with an unrotated body at (0, 5, 0), a collider at
    // (1, 5, 0) becomes a child at (1, 0, 0).
    btTransform toBody = bodyPose.inverse();
    auto& list = b._colliders;
    for (size_t i = 0; i < list.size();) {
        Collider& c = *list[i];
        c._shape = c.CreateShape(glm::abs(c.transform().lossyScale()));
        if (c._shape->isConcave() && !b._isKinematic) {
            Log::Warning("'{}': a mesh collider cannot move with a dynamic body; it is ignored",
                         c.gameObject().name());
            c._shape.reset();
            c._childIndex = -1;
            // Erasing moves the next collider into slot i, so i is not advanced.
            list.erase(list.begin() + static_cast<long>(i));
            continue;
        }
        compound.addChildShape(toBody * ColliderPose(c), c._shape.get());
        // The child index has to equal the position in the list. ResolveCollider and
        // DetachCollider both depend on that.
        c._childIndex = static_cast<int>(i);
        ++i;
    }
    compound.recalculateLocalAabb();
    // A single collider at the body's origin is by far the common case; colliding its
    // shape directly skips Bullet's compound algorithms.
    if (list.size() == 1) {
        const btTransform& local = compound.getChildTransform(0);
        // The length is squared, so the bound of 1e-12 means within 1e-6 of the body's origin.
        if (local.getOrigin().length2() < 1e-12f && local.getRotation().getAngle() < 1e-6f) {
            btCollisionShape* only = list[0]->_shape.get();
            // The compound is now empty while the collider keeps index 0; DetachCollider
            // recognises this state by _directShape.
            compound.removeChildShapeByIndex(0);
            b._body->setCollisionShape(only);
            b._directShape = true;
        }
    }
    b._shapeDirty = false;
    // A body that has just been added enters the world here, unless its object is inactive.
    if (wasIn || b.gameObject().activeInHierarchy()) AddBodyToWorld(b);
}

// ---- joints ---------------------------------------------------------------------------

void PhysicsWorld::AddJoint(ConfigurableJoint& j) {
    RequireNotStepping("add a joint");
    if (j._world) return;
    j._world = this;
    // The constraint is built at a later flush, when both bodies have had a chance to register.
    j._connectionDirty = true;
    _joints.push_back(&j);
    _dirty = true;
}

void PhysicsWorld::RemoveJoint(ConfigurableJoint& j) {
    RequireNotStepping("remove a joint");
    if (j._world != this) return;
    DestroyJointConstraint(j);
    _joints.erase(std::remove(_joints.begin(), _joints.end(), &j), _joints.end());
    j._world = nullptr;
}

// The joint has already raised its own flag. The world only notes that some joint needs a look.
void PhysicsWorld::JointChanged(ConfigurableJoint&) {
    _dirty = true;
}

void PhysicsWorld::DestroyJointConstraint(ConfigurableJoint& j) {
    if (!j._constraint) return;
    // The world holds a plain pointer, so the constraint is taken out before it is freed.
    _world->removeConstraint(j._constraint.get());
    j._constraint.reset();
    for (Rigidbody* b : {j._bodyA, j._bodyB}) {
        if (!b) continue;
        b->_joints.erase(std::remove(b->_joints.begin(), b->_joints.end(), &j), b->_joints.end());
        // A sleeping body would otherwise hang in place although nothing holds it any more.
        if (b->_body) b->_body->activate(true);
    }
    // The two bodies may collide again.
    if (j._bodyA && j._bodyB && !j.enableCollision) RefreshBody(*j._bodyA);
    j._bodyA = j._bodyB = nullptr;
}

void PhysicsWorld::RebuildJoint(ConfigurableJoint& j) {
    DestroyJointConstraint(j);
    Rigidbody* a = j.gameObject().GetComponent<Rigidbody>();
    // Returning here or below leaves _connectionDirty set, and FlushJoints then keeps the world
    // dirty, so the joint is tried again at each flush.
    if (!a || a->_world != this || !a->_inWorld) return;  // waits for its body
    Rigidbody* b = j._connectedBody.Get();
    if (b && (b->_world != this || !b->_inWorld)) return;  // waits for the connected body
    bool allFree = std::all_of(std::begin(j._motion), std::end(j._motion),
                               [](ConfigurableJointMotion m) { return m == ConfigurableJointMotion::Free; });
    j._connectionDirty = false;
    // The new constraint has none of the joint's limits yet, so they must be applied after it is
    // built.
    j._limitsDirty = true;
    // Between two bodies even an all-free joint is built, because it also decides whether they
    // collide.
    if (!b && allFree) return;  // nothing to hold

    const Transform& ta = a->transform();
    btTransform poseA = a->_body->getWorldTransform();
    // Bullet frames carry no scale, so it is multiplied in: anchor (0, 1, 0) on an object of scale
    // 2 becomes (0, 2, 0).
    btTransform frameA(btQuaternion::getIdentity(), ToBt(j._anchor * ta.lossyScale()));
    btTransform anchorWorld = poseA * frameA;
    btRigidBody& bodyB = b ? *b->_body : btTypedConstraint::getFixedBody();
    btTransform poseB = b ? b->_body->getWorldTransform() : btTransform::getIdentity();
    // The anchor's world frame seen from B, so both frames coincide now and the present pose
    // counts as zero. Without rotation, A at x = 2 with anchor x = 1 puts the anchor at 3, and for
    // B at x = 5 the frame's origin is x = -2.
    btTransform frameB = poseB.inverse() * anchorWorld;
    // Only the position is replaced. The frame keeps its rotation, so the current relative
    // rotation remains the rest pose.
    if (b && !j.autoConfigureConnectedAnchor)
        frameB.setOrigin(ToBt(j._connectedAnchor * b->transform().lossyScale()));
    // Written back with the scale divided out, so connectedAnchor reports the computed point in
    // the units the setter takes.
    if (b && j.autoConfigureConnectedAnchor)
        j._connectedAnchor = FromBt(frameB.getOrigin()) / b->transform().lossyScale();

    j._constraint =
        std::make_unique<btGeneric6DofSpring2Constraint>(*a->_body, bodyB, frameA, frameB, RO_XYZ);
    // Joints carry objects around: give their rows more solver passes than contacts get,
    // so a held object keeps up with a fast start.
    j._constraint->setOverrideNumSolverIterations(kJointSolverIterations);
    // The bodies and their joint lists must be filled in before the refresh below, because Joined
    // reads them when the pair is filtered again.
    j._bodyA = a;
    j._bodyB = b;
    a->_joints.push_back(&j);
    if (b) b->_joints.push_back(&j);
    _world->addConstraint(j._constraint.get(), !j.enableCollision);
    a->_body->activate(true);
    if (b) b->_body->activate(true);
    if (b && !j.enableCollision) RefreshBody(*a);  // drop contacts between the joined bodies
}

void PhysicsWorld::ApplyJointLimits(ConfigurableJoint& j) {
    j._limitsDirty = false;
    // No constraint means the joint holds nothing or waits for a body. Clearing the flag loses
    // nothing, since RebuildJoint raises it again.
    btGeneric6DofSpring2Constraint* c = j._constraint.get();
    if (!c) return;
    const float h = Time::fixedDeltaTime();
    auto apply = [&](int axis, ConfigurableJointMotion m, float lo, float hi, SoftJointLimitSpring spring) {
        switch (m) {
            case ConfigurableJointMotion::Locked:
                // Equal bounds lock the axis.
                c->setLimit(axis, 0, 0);
                break;
            case ConfigurableJointMotion::Limited:
                c->setLimit(axis, lo, hi);
                break;
            case ConfigurableJointMotion::Free:
                // For Bullet a lower bound above the upper one means an unlimited axis.
                c->setLimit(axis, 1, -1);
                break;
        }
        // A hard stop corrects most of its error each step; a spring limit is soft, with
        // the usual stiffness/damping to error-reduction/constraint-force-mixing mapping.
        float erp = 0.8f, cfm = 0;
        if (m == ConfigurableJointMotion::Limited && spring.spring > 0) {
            // With a step of 0.02 s, spring 100 and damper 5, denom is 2 + 5 = 7, erp is 2/7 or
            // about 0.29, and cfm is 1/7 or about 0.14. Without a damper erp is 1.
            float denom = h * spring.spring + spring.damper;
            erp = h * spring.spring / denom;
            cfm = 1 / denom;
        }
        c->setParam(BT_CONSTRAINT_STOP_ERP, erp, axis);
        c->setParam(BT_CONSTRAINT_STOP_CFM, cfm, axis);
    };
    // A negative limit counts as 0, which keeps -l from exceeding l and freeing the axis by
    // accident.
    const float l = std::max(0.0f, j._linearLimit.limit);
    for (int axis = 0; axis < 3; ++axis) apply(axis, j._motion[axis], -l, l, j._linearSpring);
    const float d2r = math::Deg2Rad;
    // Axes 3 to 5 are angular and Bullet takes radians. X uses its two ends as given, while Y and
    // Z mirror one value.
    apply(3, j._motion[3], j._lowAngularX.limit * d2r, j._highAngularX.limit * d2r, j._angularXSpring);
    apply(4, j._motion[4], -j._angularY.limit * d2r, j._angularY.limit * d2r, j._angularYZSpring);
    apply(5, j._motion[5], -j._angularZ.limit * d2r, j._angularZ.limit * d2r, j._angularYZSpring);
    // Sleeping bodies would not react to the new limits until something else woke them.
    if (j._bodyA && j._bodyA->_body) j._bodyA->_body->activate(true);
    if (j._bodyB && j._bodyB->_body) j._bodyB->_body->activate(true);
}

// ---- stepping -------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    if (!_dirty) return;
    // Cleared before the work, because FlushJoints raises it again for a joint that still waits.
    // Bodies go first: a joint needs them built and in the world.
    _dirty = false;
    FlushBodies();
    FlushJoints();
}

void PhysicsWorld::FlushBodies() {
    for (Rigidbody* b : _bodies)
        if (b->_shapeDirty) RebuildBodyShape(*b);
}

void PhysicsWorld::FlushJoints() {
    for (ConfigurableJoint* j : _joints) {
        if (j->_connectionDirty) RebuildJoint(*j);
        // RebuildJoint marks the limits dirty, so a new constraint gets its limits in the same
        // pass.
        if (j->_limitsDirty) ApplyJointLimits(*j);
        if (j->_connectionDirty) _dirty = true;  // still waiting for a body
    }
}

void PhysicsWorld::SyncTransformsIn() {
    for (Rigidbody* b : _bodies) {
        if (!b->_inWorld) continue;
        btRigidBody& body = *b->_body;
        const Transform& t = b->transform();
        Vector3 position = b->_currentPosition;
        Quaternion rotation = b->_currentRotation;
        bool moved = false;
        if (t.changeVersion() != b->_syncedVersion) {
            position = t.position();
            rotation = t.rotation();
            moved = true;
            b->_syncedVersion = t.changeVersion();
            if (!b->_isKinematic) {
                // A teleport: no sweep, and drawing starts from the new place.
                btTransform pose(ToBt(rotation), ToBt(position));
                body.setWorldTransform(pose);
                body.setInterpolationWorldTransform(pose);
                b->_previousPosition = b->_currentPosition = position;
                b->_previousRotation = b->_currentRotation = rotation;
                b->_placedFrame = Time::frameCount();
                b->_placedPosition = position;
                b->_placedRotation = rotation;
                b->_holdsPlacedPosition = !b->_movePosition;
                b->_holdsPlacedRotation = !b->_moveRotation;
                body.activate(true);
                moved = false;
            }
        }
        if (b->_movePosition || b->_moveRotation) {
            if (b->_movePosition) position = *b->_movePosition;
            if (b->_moveRotation) rotation = *b->_moveRotation;
            b->_movePosition.reset();
            b->_moveRotation.reset();
            moved = true;
        }
        if (moved && b->_isKinematic) {
            // Travels there during the step (see StartKinematicMoves).
            b->_hasKinematicTarget = true;
            b->_targetPosition = position;
            b->_targetRotation = rotation;
        } else if (moved) {
            btTransform pose = body.getWorldTransform();
            pose.setOrigin(ToBt(position));
            pose.setRotation(ToBt(rotation));
            body.setWorldTransform(pose);
            body.activate(true);
        }
        b->_preStepLinear = FromBt(body.getLinearVelocity());
        b->_preStepAngular = FromBt(body.getAngularVelocity());
    }
    const bool wakeAll = _wakeOwnObjects;
    _wakeOwnObjects = false;
    for (Collider* c : _colliders) {
        if (!c->_object) continue;
        uint32_t version = c->transform().changeVersion();
        const bool moved = version != c->_syncedVersion;
        if (moved) {
            c->_syncedVersion = version;
            c->_object->setWorldTransform(ColliderPose(*c));
            _world->updateSingleAabb(c->_object.get());
        }
        RestOwnObject(*c, wakeAll || moved);
    }
}

// A trigger or static collider that has not moved, on no body or on one that is asleep or
// held still, is left out of this step's pair work while whatever it touches rests too
// (Bullet skips a pair when neither side is active, keeping its contacts as they were).
// Nothing near it moved, so those contacts are what the pair would have found; anything
// moving near it is active and keeps the pair going.
void PhysicsWorld::RestOwnObject(Collider& c, bool wake) {
    const Rigidbody* b = c._owner;
    // Bullet reports a kinematic body as active even at rest, because it may not deactivate.
    // Whether it has a target tells if it really moves.
    const bool bodyMoves =
        b && b->_inWorld && (b->_isKinematic ? b->_hasKinematicTarget : b->_body->isActive());
    const int state = wake || bodyMoves ? ACTIVE_TAG : ISLAND_SLEEPING;
    if (c._object->getActivationState() != state) c._object->forceActivationState(state);
}

// Bullet solves a kinematic body at its start-of-step pose with the velocity it moves at;
// it reaches the target after the step. So what it carries or pushes (a joined body, a
// box in a door's way) ends the step where the kinematic one does, not a step ahead.
void PhysicsWorld::StartKinematicMoves(float dt) {
    for (Rigidbody* b : _bodies) {
        if (!b->_hasKinematicTarget) continue;
        btVector3 linear, angular;
        btTransform target(ToBt(b->_targetRotation), ToBt(b->_targetPosition));
        // Gives the velocity that covers the distance in one step: 0.1 m in 0.02 s is 5 m/s.
        btTransformUtil::calculateVelocity(b->_body->getWorldTransform(), target, dt, linear, angular);
        b->_body->setLinearVelocity(linear);
        b->_body->setAngularVelocity(angular);
    }
}

void PhysicsWorld::SyncTransformsOut() {
    for (Rigidbody* b : _bodies) {
        if (!b->_inWorld) continue;
        btRigidBody& body = *b->_body;
        if (b->_hasKinematicTarget) {
            btTransform target(ToBt(b->_targetRotation), ToBt(b->_targetPosition));
            // Set to the exact target, so rounding in the velocity can't make the body drift.
            body.setWorldTransform(target);
            body.setInterpolationWorldTransform(target);
            b->_hasKinematicTarget = false;
        }
        // A kinematic body got its velocity in StartKinematicMoves, after SyncTransformsIn had
        // taken its reading, so the value is read again here.
        if (b->_isKinematic) {
            b->_preStepLinear = FromBt(body.getLinearVelocity());
            b->_preStepAngular = FromBt(body.getAngularVelocity());
        }
        const btTransform& pose = body.getWorldTransform();
        Vector3 p = FromBt(pose.getOrigin());
        Quaternion q = FromBt(pose.getRotation());
        b->_previousPosition = b->_currentPosition;
        b->_previousRotation = b->_currentRotation;
        b->_currentPosition = p;
        b->_currentRotation = q;
        // An unmoved body leaves its transform alone, so nothing that watches the version sees a
        // change.
        if (p == b->_previousPosition && q == b->_previousRotation) continue;
        // Its last move came after this step's pair work: let the next step see it.
        if (!b->_isKinematic && !body.isActive()) _wakeOwnObjects = true;
        b->transform().SetPositionAndRotation(p, q);
        // Read after the write, or the next SyncTransformsIn would take the body's own motion for
        // a teleport.
        b->_syncedVersion = b->transform().changeVersion();
    }
}

// Bullet walks its object lists during a step, so a change from inside it fails with an exception
// that names the attempt.
void PhysicsWorld::RequireNotStepping(const char* change) const {
    if (_stepping)
        throw std::logic_error(std::string("PhysicsWorld: cannot ") + change +
                               " while the world steps; change the world before or after the step");
}

void PhysicsWorld::BeginStep() {
    if (_lastStepFrame == Time::frameCount()) HoldPlacedBodies();
}

// Code that places a dynamic body once a frame (a glide's tween) holds it there at 60
// frames a second, where every frame has at most one step. A slower frame runs two or
// more steps on one placement: without this the body would walk on from where the first
// step left it (a hero gliding onto a heavy crate's hold would push on into the crate and
// tip over, and the joint made at the end of the glide would keep it tipped). So each
// further step of the frame starts the body at the placement again, velocity kept; at 60
// frames a second nothing changes. What a move of that first step (MovePosition,
// MoveRotation) put over the placement is not the placement's: at 60 the body goes on from
// it in the next frame's step, so here it goes on from it in the next step too (a hero
// turning under the joystick while a glide carries it keeps turning at every step, as at
// 60, instead of being turned back at each further step and joining its crate askew).
// A joined body is left to its joint: the one made at the end of a glide has already
// carried it and what it holds on from the placement.
void PhysicsWorld::HoldPlacedBodies() {
    const int64_t frame = Time::frameCount();
    for (Rigidbody* b : _bodies) {
        if (!b->_inWorld || b->_isKinematic || b->_placedFrame != frame || !b->_joints.empty()) continue;
        if (!b->_holdsPlacedPosition && !b->_holdsPlacedRotation) continue;
        const Vector3 position = b->_holdsPlacedPosition ? b->_placedPosition : b->_currentPosition;
        const Quaternion rotation = b->_holdsPlacedRotation ? b->_placedRotation : b->_currentRotation;
        btTransform pose(ToBt(rotation), ToBt(position));
        b->_body->setWorldTransform(pose);
        b->_body->setInterpolationWorldTransform(pose);
        b->_body->activate(true);
        b->_previousPosition = b->_currentPosition = position;
        b->_previousRotation = b->_currentRotation = rotation;
        b->transform().SetPositionAndRotation(position, rotation);
        b->_syncedVersion = b->transform().changeVersion();
    }
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    _lastStepFrame = Time::frameCount();
    const bool dirty = _dirty;
    _dirty = false;
    if (dirty) {
        FlushBodies();
        _wakeOwnObjects = true;
    }
    CheckLayers();
    SyncTransformsIn();
    // A joint connected since the last step takes its rest pose from where the bodies
    // are now, a transform set by code this frame included.
    if (dirty) FlushJoints();
    // Bullet reads the sleep delay from a global: every world shares the project's.
    gDeactivationTime = _settings->defaults.sleepDelay;
    {
        struct SteppingScope {
            bool& flag;
            explicit SteppingScope(bool& f) : flag(f) { flag = true; }
            ~SteppingScope() { flag = false; }
        } stepping(_stepping);
        _impl->dispatcher.BeginStep();
        _world->stepSimulation(dt, 0, dt);
    }
    SyncTransformsOut();
    _contacts.Collect(_impl->dispatcher, _impl->dispatcher.keys);
}

void PhysicsWorld::DispatchContacts() {
    _contacts.Dispatch();
}

}  // namespace engine
