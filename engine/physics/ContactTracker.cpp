/*
 * Turns the contacts of one physics step into enter and exit callbacks on both objects of a pair.
 * Collect reduces Bullet's manifolds and the separately found trigger overlaps to a sorted list of
 * unique pair keys, then compares it with the keys kept from the step before to fill the enter and
 * exit records. Dispatch later hands those records to Deliver, which resolves the collider ids
 * afresh for each side, since an earlier handler may have disabled or removed one. Contact points
 * are copied during Collect because the manifolds last only until the next step.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

const PhysicsProxy& ProxyOf(const btCollisionObject* o) {
    return *static_cast<const PhysicsProxy*>(o->getUserPointer());
}

// Walks by index and rereads the size on each pass, so no iterator is held across a callback that
// may change the list.
void CallComponents(GameObject& o, auto&& call) {
    const auto& list = o.components();
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (!c->isActiveAndEnabled()) continue;
        detail::StartedBy starter(*c);
        call(*c);
    }
}

}  // namespace

// Trigger and static proxies carry one collider, so childIndex matters only for bodies. It is used
// only when the collider at that position records the same _childIndex; -1 or a stale index falls
// back to the first collider.
Collider* ContactTracker::ResolveCollider(const PhysicsProxy& p, int childIndex) {
    if (p.kind != PhysicsProxy::Kind::Body) return p.collider;
    const auto& list = p.body->_colliders;
    if (list.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(list.size()) &&
        list[childIndex]->_childIndex == childIndex)
        return list[childIndex];
    return list.front();
}

void ContactTracker::Collect(btDispatcher& dispatcher, const std::vector<TriggerKey>& triggerOverlaps) {
    _touches.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const PhysicsProxy& pa = ProxyOf(m->getBody0());
        const PhysicsProxy& pb = ProxyOf(m->getBody1());
        const bool trigger = pa.kind == PhysicsProxy::Kind::Trigger || pb.kind == PhysicsProxy::Kind::Trigger;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Bullet keeps points whose surfaces are still slightly apart, with a positive
            // distance; a trigger counts only from touching, at 0 or below.
            if (trigger && pt.getDistance() > 0) continue;
            Collider* ca = ResolveCollider(pa, pt.m_index0);
            Collider* cb = ResolveCollider(pb, pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            // Ordering the ids makes the key independent of which body Bullet put first: ids 7 and
            // 3 give a = 3, b = 7 either way.
            ContactKey key{std::min(ca->_id, cb->_id), std::max(ca->_id, cb->_id), trigger};
            // Points of one manifold usually share their pair; list each pair once.
            if (_touches.empty() || _touches.back().manifold != m || !(_touches.back().key == key))
                _touches.push_back(Touch{key, m});
        }
    }
    for (const TriggerKey& k : triggerOverlaps)
        _touches.push_back(Touch{ContactKey{k.a, k.b, true}, nullptr});
    // The order serves two steps: unique removes only neighbouring duplicates, such as a pair met
    // through two manifolds, and the comparison below walks two sorted lists.
    std::sort(_touches.begin(), _touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    _touches.erase(std::unique(_touches.begin(), _touches.end(),
                               [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                   _touches.end());

    // What began and what ended since the last step.
    _enters.clear();
    _exits.clear();
    size_t i = 0, j = 0;
    // With last step's pairs {1-2, 3-4} and {1-2, 5-6} now, 1-2 advances both lists unreported,
    // 3-4 sorts before 5-6 and becomes an exit, and 5-6 is left over as an enter.
    while (i < _contacts.size() || j < _touches.size()) {
        if (j == _touches.size() || (i < _contacts.size() && _contacts[i] < _touches[j].key)) {
            _exits.push_back(ContactRecord{_contacts[i++], {}, Vector3(0)});
        } else if (i == _contacts.size() || _touches[j].key < _contacts[i]) {
            _enters.push_back(ContactRecord{_touches[j].key, {}, Vector3(0)});
            if (!_touches[j].key.trigger) FillEnter(_enters.back(), *_touches[j].manifold);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    _contacts.clear();
    for (const Touch& t : _touches) _contacts.push_back(t.key);
}

// Contact points (from collider a) and the velocity of b relative to a before the step.
void ContactTracker::FillEnter(ContactRecord& r, const btPersistentManifold& m) const {
    Collider* a = _colliders.at(r.key.a);
    Collider* b = _colliders.at(r.key.b);
    const PhysicsProxy& p0 = ProxyOf(m.getBody0());
    const PhysicsProxy& p1 = ProxyOf(m.getBody1());
    for (int k = 0; k < m.getNumContacts(); ++k) {
        const btManifoldPoint& pt = m.getContactPoint(k);
        Collider* c0 = ResolveCollider(p0, pt.m_index0);
        Collider* c1 = ResolveCollider(p1, pt.m_index1);
        // Keys follow ids, not Bullet's body order, so body 0 may be either collider. Points of
        // another pair in the same manifold are skipped.
        const bool swapped = c0 == b && c1 == a;
        if (!swapped && !(c0 == a && c1 == b)) continue;
        // Bullet's normal points from body 1 towards body 0.
        const Vector3 onA = FromBt(pt.getPositionWorldOnA());
        const Vector3 normal = FromBt(pt.m_normalWorldOnB);
        const float d = pt.getDistance();
        ContactPoint cp;
        cp.separation = d;
        // onA lies on body 0's surface. When a is body 1, stepping back along the normal by the
        // distance reaches its surface: with normal (0, 1, 0), d = -0.1 and onA at y = 0, the
        // point is at y = 0.1.
        cp.point = swapped ? onA - normal * d : onA;
        cp.normal = swapped ? -normal : normal;
        cp.thisCollider = a;
        cp.otherCollider = b;
        r.points.push_back(cp);
    }
    if (r.points.empty()) return;
    const Vector3 at = r.points.front().point;
    const Vector3 va = a->_owner ? a->_owner->PreStepVelocityAt(at) : Vector3(0);
    const Vector3 vb = b->_owner ? b->_owner->PreStepVelocityAt(at) : Vector3(0);
    r.relativeVelocity = vb - va;
}

// Erasing keeps the remaining keys sorted, as the next comparison needs. Enter and exit records
// already built stay, and Deliver drops them once the id no longer resolves.
void ContactTracker::Forget(uint32_t id) {
    _contacts.erase(std::remove_if(_contacts.begin(), _contacts.end(),
                                   [id](const ContactKey& k) { return k.a == id || k.b == id; }),
                    _contacts.end());
}

void ContactTracker::Deliver(const ContactRecord& r, bool enter, bool trigger) const {
    auto live = [this](uint32_t id) -> Collider* {
        auto it = _colliders.find(id);
        return it != _colliders.end() && it->second->isActiveAndEnabled() ? it->second : nullptr;
    };
    for (int side = 0; side < 2; ++side) {
        Collider* self = live(side == 0 ? r.key.a : r.key.b);
        Collider* other = live(side == 0 ? r.key.b : r.key.a);
        if (!self || !other) return;  // dropped: deactivated earlier in this dispatch
        GameObject& target = self->gameObject();
        if (trigger) {
            CallComponents(target, [&](Component& c) {
                if (enter)
                    c.OnTriggerEnter(*other);
                else
                    c.OnTriggerExit(*other);
            });
            continue;
        }
        Collision collision;
        collision.collider = other;
        collision.rigidbody = other->_owner;
        collision.gameObject = &other->gameObject();
        if (enter) {
            collision.relativeVelocity = side == 0 ? r.relativeVelocity : -r.relativeVelocity;
            collision.contacts = r.points;
            // The copied points are as seen from a; for side b each moves across the separation to
            // b's surface and its normal turns round.
            for (ContactPoint& p : collision.contacts) {
                if (side == 1) {
                    p.point -= p.normal * p.separation;
                    p.normal = -p.normal;
                }
                p.thisCollider = self;
                p.otherCollider = other;
            }
        }
        CallComponents(target, [&](Component& c) {
            if (enter)
                c.OnCollisionEnter(collision);
            else
                c.OnCollisionExit(collision);
        });
    }
}

void ContactTracker::Dispatch() {
    // Handlers may add or remove colliders: work from this step's own lists.
    auto exits = std::move(_exits);
    auto enters = std::move(_enters);
    _exits.clear();
    _enters.clear();
    for (const ContactRecord& r : exits) Deliver(r, false, r.key.trigger);
    for (const ContactRecord& r : enters) Deliver(r, true, r.key.trigger);
    // Keep the capacity for the next step.
    exits.clear();
    enters.clear();
    // The buffers go back only if nothing filled the members while handlers ran, so newer records
    // are not overwritten.
    if (_exits.empty()) _exits = std::move(exits);
    if (_enters.empty()) _enters = std::move(enters);
}

}  // namespace engine
