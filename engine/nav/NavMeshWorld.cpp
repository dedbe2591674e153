/*
 * Runs one scene's navigation on Detour: a crowd of agents walks the baked mesh while obstacles
 * cut holes in it through the tile cache. The module's fixed-step hook drives Step, which carves
 * obstacles, pulls each crowd agent to where its object really is, updates the crowd and writes
 * the result back to bodies or transforms. Agents and obstacles are raw pointers that carry their
 * own crowd index or carve reference, so these must be reset whenever the crowd or mesh is
 * replaced. Path and position queries read the same mesh without touching the crowd.
 */
#include "engine/nav/NavMeshWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Half sizes of the box searched around a point, so a start or target may lie up to 2 off the mesh
// sideways and 4 up or down.
const float kSearchExtents[3] = {2.0f, 4.0f, 2.0f};
constexpr float kArrivalSlack = 0.05f;  // metres: "there" for a stopping distance of zero

Vector3 V(const float* p) {
    return Vector3(p[0], p[1], p[2]);
}

float HorizontalDistance(const Vector3& a, const Vector3& b) {
    Vector3 d = b - a;
    return std::sqrt(d.x * d.x + d.z * d.z);
}

}  // namespace

// ---- module ---------------------------------------------------------------------------

NavigationModule::NavigationModule(Engine& engine) {
    const auto file = engine.settings().assetsPath / "project" / "navigation.json";
    if (!engine.settings().assetsPath.empty() && std::filesystem::exists(file)) {
        _settings.LoadFile(file);
    } else {
        Log::Warning("{}: no navigation settings; using the defaults", file.string());
    }
    // Only the active scene and the persistent one are stepped. GetSystem does not create a world,
    // so a scene without navigation costs nothing here.
    engine.AddHook(FramePhase::FixedNavigation, [&engine] {
        SceneManager& scenes = engine.scenes();
        const float dt = Time::fixedDeltaTime();
        if (Scene* active = scenes.activeScene())
            if (auto* w = active->GetSystem<NavMeshWorld>()) w->Step(dt);
        if (auto* w = scenes.persistentScene().GetSystem<NavMeshWorld>()) w->Step(dt);
    });
}

// Creates the module on first use, which also installs the stepping hook. Throws std::logic_error
// when no engine is running.
NavigationModule& NavigationModule::Get() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("Navigation needs a running engine");
    return engine->GetOrAddModule<NavigationModule>(*engine);
}

// A hit needs both the key and the geometry hash to match. Each key holds a single bake, so
// changed geometry under the same key returns null and the next Store replaces the old entry.
std::shared_ptr<const BakedNavMesh> NavigationModule::Cached(const std::string& key,
                                                             uint64_t inputHash) const {
    auto it = _cache.find(key);
    if (it == _cache.end() || it->second->inputHash != inputHash) return nullptr;
    return it->second;
}

void NavigationModule::Store(const std::string& key, std::shared_ptr<const BakedNavMesh> baked) {
    _cache[key] = std::move(baked);
}

// ---- world ----------------------------------------------------------------------------

NavMeshWorld::NavMeshWorld() {
    // Makes sure the module exists, because its hook is what calls Step; without it this world
    // would stay still.
    NavigationModule::Get();
}

NavMeshWorld::~NavMeshWorld() {
    // Components may outlive the world, so their back pointers are cleared here; a later removal
    // then has nothing to reach. The crowd is freed in the body, before the _data member it points
    // into is destroyed.
    for (NavMeshAgent* a : _agents) {
        a->_world = nullptr;
        a->_crowdIndex = -1;
    }
    for (NavMeshObstacle* o : _obstacles) {
        o->_world = nullptr;
        o->_carvedRef = 0;
    }
    dtFreeCrowd(_crowd);
}

// Replaces the mesh and puts the known agents on it. A bake without walkable ground leaves _data
// set but hasNavMesh() false and no crowd, so queries and Step do nothing.
void NavMeshWorld::SetNavMesh(std::shared_ptr<const BakedNavMesh> baked) {
    ClearNavMesh();
    _data = std::make_unique<NavMeshData>(*baked);
    if (!_data->valid()) {
        Log::Warning("The navigation mesh is empty: no walkable ground was found");
        return;
    }
    // Leaves room to grow: 10 agents give a capacity of 64, 50 agents give 100.
    InitCrowd(std::max<int>(64, static_cast<int>(_agents.size()) * 2));
}

// Carve references and crowd indexes mean nothing outside the mesh and crowd that issued them, so
// they are reset first. The crowd goes before _data because it holds a pointer to the mesh.
// Obstacles stay tracked, so one that has been still long enough is carved into the next mesh on
// its first step.
void NavMeshWorld::ClearNavMesh() {
    for (NavMeshObstacle* o : _obstacles) o->_carvedRef = 0;
    for (NavMeshAgent* a : _agents) a->_crowdIndex = -1;
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
    _capacity = 0;
    _data.reset();
}

// Builds an empty crowd of the given capacity and places the enabled agents again. Needs a valid
// _data, as the crowd is bound to its mesh.
void NavMeshWorld::InitCrowd(int capacity) {
    dtFreeCrowd(_crowd);
    _crowd = dtAllocCrowd();
    _capacity = capacity;
    _crowd->init(capacity, 2.0f, _data->navMesh());
    // Filter 0 admits the same polygon flag as SamplePosition and FindPath, so agents and queries
    // agree on what is walkable.
    _crowd->getEditableFilter(0)->setIncludeFlags(1);
    // Cheaper than the sample's high quality and good enough for followers.
    dtObstacleAvoidanceParams params{};
    params.velBias = 0.5f;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    params.adaptiveDivs = 5;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 1;
    // Slot 0 is the one PushParameters selects through obstacleAvoidanceType.
    _crowd->setObstacleAvoidanceParams(0, &params);
    // Every index is reset before the first agent is placed. A stale one would make PlaceInCrowd
    // remove some other agent from the new crowd and count too many as placed.
    for (NavMeshAgent* a : _agents) a->_crowdIndex = -1;
    for (NavMeshAgent* a : _agents)
        if (a->isActiveAndEnabled()) PlaceInCrowd(*a, a->transform().position());
}

// Returns false and leaves onMesh untouched when nothing is in reach. The box is twice as tall as
// it is wide: the default of 2 searches 2 sideways and 4 up or down, like kSearchExtents.
bool NavMeshWorld::SamplePosition(const Vector3& position, Vector3& onMesh, float maxDistance) const {
    if (!hasNavMesh()) return false;
    const float ext[3] = {maxDistance, maxDistance * 2, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    dtQueryFilter filter;
    filter.setIncludeFlags(1);
    // Detour reports success with a zero reference when the box holds no polygon, so both must be
    // tested.
    if (dtStatusFailed(_data->query()->findNearestPoly(&position.x, ext, &filter, &ref, nearest)) || !ref)
        return false;
    onMesh = V(nearest);
    return true;
}

// ---- path queries ---------------------------------------------------------------------

const char* ToString(NavPathStatus status) {
    switch (status) {
        case NavPathStatus::Complete:
            return "complete";
        case NavPathStatus::Partial:
            return "the end cannot be reached";
        case NavPathStatus::NoNavMesh:
            return "no navigation mesh";
        case NavPathStatus::StartOffMesh:
            return "the start is off the navigation mesh";
        case NavPathStatus::EndOffMesh:
            return "the end is off the navigation mesh";
    }
    return "?";
}

// Sums the straight pieces: corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7. Fewer than two
// corners give 0.
float NavPath::Length() const {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += math::Distance(corners[i - 1], corners[i]);
    return length;
}

// Snaps both ends to the mesh, finds a corridor of polygons between them, then pulls a string
// through the corridor to get the corners. Without a mesh the default status, NoNavMesh, is
// returned with no corners.
NavPath NavMeshWorld::FindPath(const Vector3& from, const Vector3& to) const {
    NavPath path;
    if (!hasNavMesh()) return path;
    dtNavMeshQuery* query = _data->query();
    dtQueryFilter filter;
    filter.setIncludeFlags(1);
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(query->findNearestPoly(&from.x, kSearchExtents, &filter, &startRef, start)) ||
        !startRef) {
        path.status = NavPathStatus::StartOffMesh;
        return path;
    }
    if (dtStatusFailed(query->findNearestPoly(&to.x, kSearchExtents, &filter, &endRef, end)) || !endRef) {
        path.status = NavPathStatus::EndOffMesh;
        return path;
    }

    // A corridor longer than this is cut off at its far end, so it does not finish on endRef and
    // is reported as Partial too.
    constexpr int kMaxPolys = 256;
    dtPolyRef polys[kMaxPolys];
    int polyCount = 0;
    const dtStatus found =
        query->findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kMaxPolys);
    // With no corridor at all, the path is just the snapped start, with a length of 0.
    if (dtStatusFailed(found) || polyCount == 0) {
        path.status = NavPathStatus::Partial;
        path.corners.push_back(V(start));
        return path;
    }
    // A partial search ends at the polygon nearest the goal: aim at its closest point.
    float target[3];
    dtVcopy(target, end);
    const bool partial = polys[polyCount - 1] != endRef;
    if (partial) query->closestPointOnPoly(polys[polyCount - 1], end, target, nullptr);

    constexpr int kMaxCorners = 256;
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    // Writes packed x, y, z triples, so corner 2 begins at corners + 6.
    query->findStraightPath(start, target, polys, polyCount, corners, nullptr, nullptr, &cornerCount,
                            kMaxCorners);
    path.corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(V(corners + 3 * i));
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

// ---- agents ---------------------------------------------------------------------------

void NavMeshWorld::AddAgent(NavMeshAgent& a) {
    // An agent belongs to one world at a time. It joins the list before it is placed, because a
    // crowd that has to grow re-adds only listed agents. With no mesh yet it simply waits for
    // SetNavMesh.
    if (a._world) return;
    a._world = this;
    _agents.push_back(&a);
    if (hasNavMesh()) PlaceInCrowd(a, a.transform().position());
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& a) {
    if (a._world != this) return;
    if (_crowd && a._crowdIndex >= 0) _crowd->removeAgent(a._crowdIndex);
    a._crowdIndex = -1;
    _agents.erase(std::remove(_agents.begin(), _agents.end(), &a), _agents.end());
    a._world = nullptr;
}

// Gives the agent a fresh place in the crowd, dropping the old one first. If no mesh is near, the
// agent stays out with index -1 and Step tries again on each step while it is enabled.
bool NavMeshWorld::PlaceInCrowd(NavMeshAgent& a, const Vector3& position) {
    if (!_crowd) return false;
    if (a._crowdIndex >= 0) {
        _crowd->removeAgent(a._crowdIndex);
        a._crowdIndex = -1;
    }
    Vector3 onMesh;
    if (!SamplePosition(position, onMesh)) return false;
    const auto placed =
        std::count_if(_agents.begin(), _agents.end(), [](NavMeshAgent* x) { return x->_crowdIndex >= 0; });
    // A crowd cannot be resized, so a full one is rebuilt at double size: with 64 of 64 placed,
    // the next agent brings 128. InitCrowd has then already placed this agent and requested its
    // target, hence the early return.
    if (placed >= _capacity) {
        InitCrowd(_capacity * 2);  // re-adds every agent, this one included
        return a._crowdIndex >= 0;
    }
    dtCrowdAgentParams params{};
    params.radius = a.radius;
    params.height = a.height;
    a._crowdIndex = _crowd->addAgent(&onMesh.x, &params);
    if (a._crowdIndex < 0) return false;
    PushParameters(a);
    // A destination set while the agent was outside the crowd wins over the one it was following.
    // It is copied before the reset, which destroys the stored value. The other branch resumes the
    // walk after a rebuild or a new placement.
    if (a._pendingDestination) {
        Vector3 target = *a._pendingDestination;
        a._pendingDestination.reset();
        RequestTarget(a, target);
    } else if (a._hasDestination && !a._isStopped) {
        RequestTarget(a, a._destination);
    }
    return true;
}

// Returns false when the agent is not in the crowd or no mesh lies near the target. The crowd is
// sent to the snapped point, not to the raw target.
bool NavMeshWorld::RequestTarget(NavMeshAgent& a, const Vector3& target) {
    if (!_crowd || a._crowdIndex < 0) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(_data->query()->findNearestPoly(&target.x, kSearchExtents, _crowd->getFilter(0), &ref,
                                                       nearest)) ||
        !ref)
        return false;
    return _crowd->requestMoveTarget(a._crowdIndex, ref, nearest);
}

// Puts the crowd's agent where its object really is (moved by physics, a joint or code).
void NavMeshWorld::SyncAgentTo(NavMeshAgent& a, const Vector3& position) {
    if (!_crowd || a._crowdIndex < 0) return;
    dtCrowdAgent* ag = _crowd->getEditableAgent(a._crowdIndex);
    if (!ag || !ag->active) return;
    Vector3 at = V(ag->npos);
    // Small drift is ignored, and so is a height difference below the agent's height, since an
    // object's origin need not sit on the mesh surface.
    if (HorizontalDistance(at, position) < 1e-3f && std::fabs(at.y - position.y) < a.height) return;
    // Slides the corridor over the mesh towards the position and stops at its borders. With a
    // radius of 0.5, ending 0.8 short of the object means it was carried past a border, so it is
    // placed anew.
    ag->corridor.movePosition(&position.x, _data->query(), _crowd->getFilter(0));
    Vector3 reached = V(ag->corridor.getPos());
    if (HorizontalDistance(reached, position) > a.radius) {
        // Carried too far to slide there over the mesh: start again from the nearest poly.
        PlaceInCrowd(a, position);
        return;
    }
    // Moving the corridor does not move the agent itself, so its position is copied over.
    dtVcopy(ag->npos, ag->corridor.getPos());
}

void NavMeshWorld::PushParameters(NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = a._isStopped ? 0 : a.speed;
    p.collisionQueryRange = a.radius * 12;
    p.pathOptimizationRange = a.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    const dtCrowdAgent* ag = _crowd->getAgent(a._crowdIndex);
    const dtCrowdAgentParams& q = ag->params;
    if (q.radius != p.radius || q.height != p.height || q.maxAcceleration != p.maxAcceleration ||
        q.maxSpeed != p.maxSpeed || q.updateFlags != p.updateFlags)
        _crowd->updateAgentParameters(a._crowdIndex, &p);
}

void NavMeshWorld::ApplyAgent(NavMeshAgent& a, float dt) {
    dtCrowdAgent* ag = _crowd->getEditableAgent(a._crowdIndex);
    if (a._hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        float remaining = a.remainingDistance();
        // On arrival the target is dropped and the velocities are zeroed, so the code below halts
        // the body in this same step instead of letting it coast.
        if (remaining <= std::max(a.stoppingDistance, kArrivalSlack)) {
            _crowd->resetMoveTarget(a._crowdIndex);
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
        }
    }
    const Vector3 v = V(ag->vel);
    Rigidbody* body = a.gameObject().GetComponent<Rigidbody>();
    if (a.updatePosition) {
        if (body && body->isActiveAndEnabled() && !body->isKinematic()) {
            // The step moves the body; gravity keeps its vertical speed.
            body->SetVelocity(Vector3(v.x, body->velocity().y, v.z));
        } else if (body && body->isActiveAndEnabled()) {
            body->MovePosition(V(ag->npos));
        } else {
            a.transform().SetPosition(V(ag->npos));
        }
    }
    // Below a speed of about 0.01 the heading is mostly noise, and a zero vector has no direction
    // to look in. The turn per step is capped: an angularSpeed of 120 and a dt of 0.02 allow 2.4.
    if (a.updateRotation && v.x * v.x + v.z * v.z > 1e-4f) {
        Quaternion current = body ? body->rotation() : a.transform().rotation();
        Quaternion target = math::LookRotation(Vector3(v.x, 0, v.z));
        Quaternion next = math::RotateTowards(current, target, a.angularSpeed * dt);
        if (body && body->isActiveAndEnabled())
            body->MoveRotation(next);
        else
            a.transform().SetRotation(next);
    }
}

// ---- obstacles ------------------------------------------------------------------------

void NavMeshWorld::AddObstacle(NavMeshObstacle& o) {
    if (o._world) return;
    o._world = this;
    // Makes the next UpdateObstacles treat it as moved and record its pose; nothing is carved
    // until then.
    o._tracked = false;
    _obstacles.push_back(&o);
}

void NavMeshWorld::RemoveObstacle(NavMeshObstacle& o) {
    if (o._world != this) return;
    Uncarve(o);
    _obstacles.erase(std::remove(_obstacles.begin(), _obstacles.end(), &o), _obstacles.end());
    o._world = nullptr;
}

// Cuts the obstacle's box out of the mesh. Only the turn about Y is used, as Detour's oriented box
// has no tilt. On failure _carvedRef stays 0, so UpdateObstacles tries again once the obstacle
// rests.
void NavMeshWorld::Carve(NavMeshObstacle& o) {
    if (o._carvedRef || !hasNavMesh()) return;
    const Transform& t = o.transform();
    // The absolute value keeps the half sizes positive on mirrored objects: size 2 at scale -1.5
    // gives 1.5.
    Vector3 scale = glm::abs(t.lossyScale());
    Vector3 centre = t.TransformPoint(o.center);
    Vector3 half = o.size * scale * 0.5f;
    float yaw = math::EulerAngles(t.rotation()).y * math::Deg2Rad;
    dtObstacleRef ref = 0;
    // Detour measures the angle the other way round about Y.
    if (dtStatusSucceed(_data->tileCache()->addBoxObstacle(&centre.x, &half.x, -yaw, &ref)))
        o._carvedRef = ref;
}

void NavMeshWorld::Uncarve(NavMeshObstacle& o) {
    if (!o._carvedRef) return;
    if (hasNavMesh()) _data->tileCache()->removeObstacle(o._carvedRef);
    o._carvedRef = 0;
}

void NavMeshWorld::UpdateObstacles(float dt) {
    for (NavMeshObstacle* o : _obstacles) {
        const Transform& t = o->transform();
        Vector3 p = t.position();
        Quaternion q = t.rotation();
        if (!o->carving || !o->isActiveAndEnabled()) {
            Uncarve(*o);
            continue;
        }
        // Movement is measured from the last recorded pose, not the last step, so slow drift adds
        // up: with a threshold of 0.1, steps of 0.04 trigger on the third, at 0.12.
        bool moved = !o->_tracked || math::Distance(p, o->_lastPosition) > o->moveThreshold ||
                     math::Angle(q, o->_lastRotation) > 1.0f;
        if (moved) {
            o->_tracked = true;
            o->_lastPosition = p;
            o->_lastRotation = q;
            o->_stillFor = 0;
            Uncarve(*o);
            if (!o->carveOnlyStationary) Carve(*o);
            continue;
        }
        // Time at rest adds up until a stationary-only obstacle may carve: a timeToStationary of
        // 0.5 at a dt of 0.02 takes about 25 steps.
        o->_stillFor += dt;
        if (!o->_carvedRef && (!o->carveOnlyStationary || o->_stillFor >= o->timeToStationary)) Carve(*o);
    }
}

// ---- stepping -------------------------------------------------------------------------

void NavMeshWorld::Step(float dt) {
    if (!hasNavMesh()) return;
    // Obstacles go first so that their changes are handed to the mesh update before agents are
    // synced and steered.
    UpdateObstacles(dt);
    _data->Update(dt);
    for (NavMeshAgent* a : _agents) {
        if (a->_crowdIndex < 0) {
            if (a->isActiveAndEnabled()) PlaceInCrowd(*a, a->transform().position());
            if (a->_crowdIndex < 0) continue;
        }
        SyncAgentTo(*a, a->transform().position());
        // SyncAgentTo may have failed to place the agent again, so the index is checked once more.
        if (a->_crowdIndex >= 0) PushParameters(*a);
    }
    _crowd->update(dt, nullptr);
    // A second loop, because velocities and positions are final only after the whole crowd has
    // been updated.
    for (NavMeshAgent* a : _agents)
        if (a->_crowdIndex >= 0) ApplyAgent(*a, dt);
}

}  // namespace engine
