// Level flow costs under the manual clock, so the loading bar and the fades cost only
// their frames: start to the first frame of level 1, a restart, and the longest frame of
// a restart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/core/SourceTree.h"
#include "engine/di/Context.h"
#include "engine/di/SignalBus.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Infrastructure/Signals/Signals.h"

namespace {

engine::EngineSettings GameSettings() {
    engine::EngineSettings settings;
    settings.assetsPath = engine::SourceAssetsDir();
    settings.screenWidth = 1080;
    settings.screenHeight = 1920;
    return settings;
}

bool GameStarted(engine::testing::HeadlessWorld& world, const engine::Scene* previous) {
    engine::Scene* s = world.scenes().activeScene();
    return s && s != previous && s->name() == "Game" && !world.scenes().pendingLoad();
}

// Steps frames until a new game scene runs; returns the longest frame in seconds.
double StepUntilGame(engine::testing::HeadlessWorld& world, const engine::Scene* previous) {
    double longest = 0;
    for (int i = 0; i < 600 && !GameStarted(world, previous); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        world.Step();
        longest =
            std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return longest;
}

void FireRestart(engine::testing::HeadlessWorld& world) {
    auto* context = engine::di::ContextModule::Get().FindSceneContext(world.activeScene());
    context->container().Resolve<engine::di::SignalBus>().Fire<Infrastructure::Signals::RestartLevelSignal>();
}

// A fresh engine, the application context, the loading screen and level 1.
void BM_StartToFirstLevelFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::testing::HeadlessWorld world(GameSettings());
        world.scenes().LoadScene("Loading");
        StepUntilGame(world, nullptr);
        world.Step();  // the first frame of level 1
        benchmark::DoNotOptimize(world.activeScene());
    }
}
BENCHMARK(BM_StartToFirstLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// Restart: the fade, the unload, the reload of "Game" from the cache, the level's
// instantiation and injection. Reports the longest single frame of each restart.
void BM_Restart(benchmark::State& state) {
    engine::testing::HeadlessWorld world(GameSettings());
    world.scenes().LoadScene("Loading");
    StepUntilGame(world, nullptr);
    double longest = 0;
    for (auto _ : state) {
        engine::Scene* old = &world.activeScene();
        FireRestart(world);
        longest = std::max(longest, StepUntilGame(world, old));
    }
    state.counters["longest_frame_ms"] = longest * 1000;
}
BENCHMARK(BM_Restart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
