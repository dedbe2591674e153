/*
 * Connects agents and obstacles to their scene's NavMeshWorld and exposes an agent's Detour crowd
 * state to game code. Enabling a component registers it with the world; disabling or destroying it
 * removes it again. An agent holds no path of its own: most queries look up its crowd entry
 * through _crowdIndex at the moment of the call. They therefore check for a world, a crowd and an
 * index of at least 0 first, and give a neutral answer when one is missing.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent() {
    if (_world) _world->RemoveAgent(*this);
}

void NavMeshAgent::OnEnable() {
    if (Scene* scene = gameObject().scene()) NavMeshWorld::Of(*scene).AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    // Stops where it is: the velocity it gave its body goes too.
    if (Rigidbody* body = gameObject().GetComponent<Rigidbody>(); body && !body->isKinematic()) {
        Vector3 v = body->velocity();
        // Only x and z are cleared; keeping y lets a falling body go on falling.
        body->SetVelocity(Vector3(0, v.y, 0));
    }
    if (_world) _world->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    _destination = target;
    _hasDestination = true;
    // Outside the crowd the target is parked and the result is false, though the request still
    // stands.
    if (!_world || _crowdIndex < 0) {
        _pendingDestination = target;
        return false;
    }
    return _world->RequestTarget(*this, target);
}

void NavMeshAgent::ResetPath() {
    _hasDestination = false;
    // A parked target must go too, or pathPending() would keep returning true.
    _pendingDestination.reset();
    if (_world && _world->crowd() && _crowdIndex >= 0) _world->crowd()->resetMoveTarget(_crowdIndex);
}

bool NavMeshAgent::hasPath() const {
    if (!_world || !_world->crowd() || _crowdIndex < 0) return false;
    const dtCrowdAgent* ag = _world->crowd()->getAgent(_crowdIndex);
    return ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
    if (_pendingDestination) return true;
    if (!_world || !_world->crowd() || _crowdIndex < 0) return false;
    const unsigned char s = _world->crowd()->getAgent(_crowdIndex)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// No target gives 0, while a pending or failed one gives infinity, so a "close enough" test does
// not pass early.
float NavMeshAgent::remainingDistance() const {
    if (!_world || !_world->crowd() || _crowdIndex < 0) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent* ag = _world->crowd()->getAgent(_crowdIndex);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID)
        return ag->targetState == DT_CROWDAGENT_TARGET_NONE ? 0.0f : std::numeric_limits<float>::infinity();
    if (ag->ncorners == 0) return dtVdist2D(ag->npos, ag->targetPos);
    // The crowd keeps only the next few corners. Unless the last one carries the end flag, their
    // sum would understate the distance.
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        return std::numeric_limits<float>::infinity();
    // Corners are packed x, y, z, and height is ignored. From (0,0,0) through (3,0,0) to an end at
    // (3,0,4) the sum is 3 + 4 = 7.
    float total = dtVdist2D(ag->npos, &ag->cornerVerts[0]);
    for (int i = 1; i < ag->ncorners; ++i)
        total += dtVdist2D(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
    return total;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    _isStopped = stopped;
}

bool NavMeshAgent::isOnNavMesh() const {
    return _world && _crowdIndex >= 0;
}

Vector3 NavMeshAgent::velocity() const {
    if (!_world || !_world->crowd() || _crowdIndex < 0) return Vector3(0);
    const float* v = _world->crowd()->getAgent(_crowdIndex)->vel;
    return Vector3(v[0], v[1], v[2]);
}

void NavMeshAgent::SetVelocity(const Vector3& v) {
    if (!_world || !_world->crowd() || _crowdIndex < 0) return;
    dtCrowdAgent* ag = _world->crowd()->getEditableAgent(_crowdIndex);
    dtVcopy(ag->vel, &v.x);
    // Detour steers vel towards nvel, so both are set to agree.
    dtVcopy(ag->nvel, &v.x);
    if (Rigidbody* body = gameObject().GetComponent<Rigidbody>();
        body && updatePosition && !body->isKinematic())
        body->SetVelocity(Vector3(v.x, body->velocity().y, v.z));
}

Vector3 NavMeshAgent::nextPosition() const {
    if (!_world || !_world->crowd() || _crowdIndex < 0) return transform().position();
    const float* p = _world->crowd()->getAgent(_crowdIndex)->npos;
    return Vector3(p[0], p[1], p[2]);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!_world) return false;
    Vector3 onMesh;
    // When nothing is found nearby, neither object nor crowd entry is moved.
    if (!_world->SamplePosition(position, onMesh)) return false;
    // The sampled point is used, not the requested one, so object and agent start from the same
    // place.
    transform().SetPosition(onMesh);
    return _world->PlaceInCrowd(*this, onMesh);
}

NavMeshObstacle::NavMeshObstacle() = default;

NavMeshObstacle::~NavMeshObstacle() {
    if (_world) _world->RemoveObstacle(*this);
}

void NavMeshObstacle::OnEnable() {
    if (Scene* scene = gameObject().scene()) NavMeshWorld::Of(*scene).AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (_world) _world->RemoveObstacle(*this);
}

}  // namespace engine
