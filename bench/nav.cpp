// Navigation: baking a 30 m x 30 m level with 40 box obstacles (through the surface, and
// the bake pipeline alone), loading it from the run's cache, and the crowd update of 20
// agents (x1, x10, x100) through the engine against a plain dtCrowd loop on the same mesh.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;

namespace {

// Half the floor's side in metres, used as it is for half extents and doubled for collider sizes.
constexpr float kHalf = 15;

// The column is i % 8 and the row i / 8, with odd rows shifted by 1.2. Obstacle 13 is column 5 of
// row 1: x = -12 + 17 + 1.2 = 6.2 and z = -6. A height of 1 puts the two-metre boxes on the floor.
Vector3 ObstacleAt(int i) {
    // A 8 x 5 grid, staggered.
    return Vector3(-12 + float(i % 8) * 3.4f + float((i / 8) % 2) * 1.2f, 1, -12 + float(i / 8) * 6);
}

GameObject& BuildLevel(Scene& scene) {
    auto& root = scene.CreateGameObject("BenchLevel");
    auto& floor = root.CreateChild("floor");
    // The floor is 1 thick, so a centre at -0.5 puts its top at y = 0, the height at which the
    // agents start.
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().SetSize(Vector3(2 * kHalf, 1, 2 * kHalf));
    for (int i = 0; i < 40; ++i) {
        auto& box = root.CreateChild("box");
        box.transform().SetPosition(ObstacleAt(i));
        box.AddComponent<BoxCollider>().SetSize(Vector3(1.2f, 2, 1.2f));
    }
    return root;
}

// The same geometry as BuildLevel without a scene. AddBox gets half extents where SetSize gets
// full sizes, so 0.6 here matches 1.2 there. A change to one must be made in the other, or the two
// bakes and the two crowds stop being comparable.
NavMeshInput LevelInput() {
    NavMeshInput input;
    input.AddBox(math::TRS(Vector3(0, -0.5f, 0), math::Identity(), Vector3(1)), Vector3(kHalf, 0.5f, kHalf),
                 true);
    for (int i = 0; i < 40; ++i)
        input.AddBox(math::TRS(ObstacleAt(i), math::Identity(), Vector3(1)), Vector3(0.6f, 1, 0.6f), true);
    return input;
}

void SurfaceBake(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    testing::HeadlessWorld world;
    Scene& scene = world.LoadScene("bench", [](Scene& s) { BuildLevel(s); });
    auto& surface = scene.Find("BenchLevel")->AddComponent<NavMeshSurface>();
    for (auto _ : state) {
        // Without this, later iterations could be served from the cache and the loop would no
        // longer time a bake.
        NavigationModule::Get().ClearCache();
        surface.BuildNavMesh();
    }
}

void RecastBakeAlone(benchmark::State& state) {
    const NavMeshInput input = LevelInput();
    for (auto _ : state) benchmark::DoNotOptimize(BakeNavMesh(input, NavMeshBuildSettings{}));
}

void LoadFromCache(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    testing::HeadlessWorld world;
    Scene& scene = world.LoadScene("bench", [](Scene& s) { BuildLevel(s); });
    auto& surface = scene.Find("BenchLevel")->AddComponent<NavMeshSurface>();
    for (auto _ : state) surface.BuildNavMesh();
    // Tells where the last iteration's mesh came from. A 0 means that build was not a cache load,
    // so the time should not be read as one.
    state.counters["from_cache"] = surface.lastBuildFromCache() ? 1 : 0;
}

// Spreads the agents over a circle of radius 13; 6.283 is about two pi. With 20 agents, number 5
// gets a quarter turn and stands near (0, 0, 13). An index past count just goes round again.
Vector3 AgentStart(int i, int count) {
    float a = 6.283f * float(i) / float(count);
    return Vector3(13 * std::cos(a), 0, 13 * std::sin(a));
}

void EngineCrowd(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    testing::HeadlessWorld world;
    const int count = 20 * static_cast<int>(state.range(0));
    std::vector<NavMeshAgent*> agents;
    Scene& scene = world.LoadScene("bench", [](Scene& s) { BuildLevel(s).AddComponent<NavMeshSurface>(); });
    for (int i = 0; i < count; ++i) {
        auto& o = scene.CreateGameObject("agent");
        o.transform().SetPosition(AgentStart(i, count));
        auto& agent = o.AddComponent<NavMeshAgent>();
        agent.radius = 0.35f;
        agents.push_back(&agent);
    }
    NavMeshWorld& nav = NavMeshWorld::Of(scene);
    nav.Step(0.02f);
    // Negating the start gives the opposite point of the circle, so the paths cross near the
    // middle and the agents have to avoid one another.
    for (int i = 0; i < count; ++i) agents[size_t(i)]->SetDestination(-AgentStart(i, count));
    int steps = 0;
    for (auto _ : state) {
        nav.Step(0.02f);
        // At 0.02 s a step, 500 steps are 10 simulated seconds. PlainCrowd gives new targets at
        // the same interval, so both loops carry this cost alike.
        if (++steps % 500 == 0)  // keep them walking
            for (int i = 0; i < count; ++i) agents[size_t(i)]->SetDestination(AgentStart(i + steps, count));
    }
}

void PlainCrowd(benchmark::State& state) {
    const int count = 20 * static_cast<int>(state.range(0));
    auto baked = BakeNavMesh(LevelInput(), NavMeshBuildSettings{});
    NavMeshData data(*baked);
    dtCrowd* crowd = dtAllocCrowd();
    // The crowd has a fixed capacity; count leaves a slot for every agent added below. The 2.0 is
    // the largest agent radius it must handle.
    crowd->init(count, 2.0f, data.navMesh());
    // Only polygons with flag bit 1 set can be walked through filter 0, which the zero-initialised
    // agents use.
    crowd->getEditableFilter(0)->setIncludeFlags(1);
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
    // Stored in slot 0, which the agents select because their obstacleAvoidanceType stays zero.
    crowd->setObstacleAvoidanceParams(0, &params);
    const float ext[3] = {2, 4, 2};
    // Snaps the point to the nearest polygon within the search box, as the crowd wants a polygon
    // reference with a position on it. If none is found, ref stays 0 and the request is refused.
    // Passing &p.x relies on x, y and z lying next to each other.
    auto target = [&](int idx, Vector3 p) {
        dtPolyRef ref = 0;
        float nearest[3];
        data.query()->findNearestPoly(&p.x, ext, crowd->getFilter(0), &ref, nearest);
        crowd->requestMoveTarget(idx, ref, nearest);
    };
    for (int i = 0; i < count; ++i) {
        dtCrowdAgentParams p{};
        p.radius = 0.35f;
        p.height = 2;
        p.maxAcceleration = 8;
        p.maxSpeed = 3.5f;
        // Both ranges grow with the radius: 0.35 * 12 = 4.2 for neighbours and 0.35 * 30 = 10.5
        // for path shortcuts. Change them along with it.
        p.collisionQueryRange = 0.35f * 12;
        p.pathOptimizationRange = 0.35f * 30;
        p.separationWeight = 2;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        Vector3 start = AgentStart(i, count);
        // A new crowd fills its slots in order, so agent i gets index i. The target calls depend
        // on that, since the returned index is not kept.
        crowd->addAgent(&start.x, &p);
        target(i, -AgentStart(i, count));
    }
    int steps = 0;
    for (auto _ : state) {
        crowd->update(0.02f, nullptr);
        if (++steps % 500 == 0)
            for (int i = 0; i < count; ++i) target(i, AgentStart(i + steps, count));
    }
    // The crowd is allocated by Detour and must be released by it. This happens while data, which
    // owns the mesh in use, is still alive.
    dtFreeCrowd(crowd);
}

}  // namespace

BENCHMARK(SurfaceBake)->Unit(benchmark::kMillisecond);
BENCHMARK(RecastBakeAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFromCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineCrowd)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainCrowd)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
