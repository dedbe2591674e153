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
