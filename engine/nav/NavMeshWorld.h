#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshBuilder.h"

class dtCrowd;

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

// The answer of a path query on a scene's navigation mesh.
enum class NavPathStatus {
    Complete,      // corners lead from the start to the end
    Partial,       // the end cannot be reached; corners lead to the nearest reachable point
    NoNavMesh,     // the scene has no baked mesh
    StartOffMesh,  // no mesh near the start (within the search box)
    EndOffMesh,    // no mesh near the end
};

const char* ToString(NavPathStatus status);

struct NavPath {
    NavPathStatus status = NavPathStatus::NoNavMesh;
    // The path's corners, from the start point snapped to the mesh to its last point.
    std::vector<Vector3> corners;
    bool found() const { return status == NavPathStatus::Complete; }
    float Length() const;
};

// The engine module behind navigation: project settings, the run's bake cache, and the
// hook that steps every loaded scene's crowd in FixedNavigation (before the physics step).
class NavigationModule final : public EngineModule {
public:
    explicit NavigationModule(Engine& engine);
    static NavigationModule& Get();

    const NavMeshBuildSettings& settings() const { return _settings; }
    std::shared_ptr<const BakedNavMesh> Cached(const std::string& key, uint64_t inputHash) const;
    void Store(const std::string& key, std::shared_ptr<const BakedNavMesh> baked);
    void ClearCache() { _cache.clear(); }

private:
    NavMeshBuildSettings _settings;
    std::map<std::string, std::shared_ptr<const BakedNavMesh>> _cache;
};

// A scene's navigation: its mesh, obstacles and the crowd of its agents.
class NavMeshWorld final : public SceneSystem {
public:
    NavMeshWorld();
    ~NavMeshWorld() override;
    static NavMeshWorld& Of(Scene& scene) { return scene.GetOrAddSystem<NavMeshWorld>(); }

    void SetNavMesh(std::shared_ptr<const BakedNavMesh> baked);
    void ClearNavMesh();
    NavMeshData* data() const { return _data.get(); }
    bool hasNavMesh() const { return _data && _data->valid(); }

    // Fixed step: obstacles, then agents synced to their bodies, the crowd, and the new
    // velocities written to the bodies.
    void Step(float dt);

    // Nearest point on the mesh within a search box around position.
    bool SamplePosition(const Vector3& position, Vector3& onMesh, float maxDistance = 2) const;

    // The corners of the shortest path over the mesh from one point to another (both
    // snapped to the mesh within the search box), as agents would walk it now: carved
    // obstacles count. A path that cannot reach the end says so (Partial) and still
    // gives its way to the nearest reachable point.
    NavPath FindPath(const Vector3& from, const Vector3& to) const;

    // Component side.
    void AddAgent(NavMeshAgent& a);
    void RemoveAgent(NavMeshAgent& a);
    void AddObstacle(NavMeshObstacle& o);
    void RemoveObstacle(NavMeshObstacle& o);
    dtCrowd* crowd() const { return _crowd; }
    bool PlaceInCrowd(NavMeshAgent& a, const Vector3& position);
    bool RequestTarget(NavMeshAgent& a, const Vector3& target);
    void SyncAgentTo(NavMeshAgent& a, const Vector3& position);

private:
    void InitCrowd(int capacity);
    void UpdateObstacles(float dt);
    void Uncarve(NavMeshObstacle& o);
    void Carve(NavMeshObstacle& o);
    void PushParameters(NavMeshAgent& a);
    void ApplyAgent(NavMeshAgent& a, float dt);

    std::unique_ptr<NavMeshData> _data;
    dtCrowd* _crowd = nullptr;
    int _capacity = 0;
    std::vector<NavMeshAgent*> _agents;
    std::vector<NavMeshObstacle*> _obstacles;
};

}  // namespace engine
