// Tween engine figures: one tween update over many running float tweens, and over the
// game's real peak (tweens of transforms and values plus sequences with callbacks) at 1x,
// 10x and 100x. Every benchmark reports heap allocations per update.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::testing::HeadlessWorld;
struct AllocationCounter : bench_support::AllocationCounter {
    AllocationCounter() : bench_support::AllocationCounter("allocs/update") {}
};
constexpr float kFrame = 1.0f / 60.0f;

// Runs the tween phase alone, frame after frame, once every tween has started.
void RunUpdates(benchmark::State& state, HeadlessWorld& world, int64_t tweens, int64_t* callbacks = nullptr) {
    world.Step();  // settle: start values taken
    auto& manager = engine::TweenManager::Instance();
    for (int i = 0; i < 120; ++i) manager.Update(kFrame, kFrame);  // loops wrapped at least once
    if (callbacks) *callbacks = 0;
    AllocationCounter allocations;
    for (auto _ : state) manager.Update(kFrame, kFrame);
    allocations.Report(state);
    state.SetItemsProcessed(state.iterations() * tweens);
}

// count float getter/setter tweens, endless so they keep running.
void BM_FloatTweens(benchmark::State& state) {
    HeadlessWorld world;
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    for (size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * (i % 500))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    RunUpdates(state, world, state.range(0));
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweens)->Arg(4'000)->Arg(16'000)->Arg(32'000)->Arg(64'000)->Unit(benchmark::kMillisecond);

// The game's peak per unit: 2,000 tweens (half on transforms: moves, scales and turns;
// half on values) and 200 sequences, each with callbacks at its start and end, two joined
// tweens and an interval, looping.
void BM_GamePeak(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    HeadlessWorld world;
    std::vector<float> values(static_cast<size_t>(units) * 1'400);
    int64_t callbacks = 0;
    size_t next = 0;
    auto valueTween = [&](float end, float duration) {
        float* v = &values[next++];
        return engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, end, duration);
    };
    for (int u = 0; u < units; ++u) {
        for (int i = 0; i < 250; ++i) {
            engine::Transform& t = engine::GameObject::Create("Item").transform();
            engine::DOLocalMove(t, {1, 2, 3}, 0.7f).SetLoops(-1, engine::LoopType::Yoyo);
            engine::DOScale(t, 1.2f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
            engine::DOLocalRotate(t, {0, 90, 0}, 0.9f).SetLoops(-1, engine::LoopType::Yoyo);
            engine::DOMoveY(t, 4, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
        }
        for (int i = 0; i < 1'000; ++i) valueTween(1, 0.3f + 0.001f * i).SetLoops(-1, engine::LoopType::Yoyo);
        for (int i = 0; i < 200; ++i) {
            engine::Tweens::Sequence()
                .AppendCallback([&] { ++callbacks; })
                .Append(valueTween(1, 0.25f))
                .Join(valueTween(2, 0.2f))
                .AppendInterval(0.1f + 0.001f * i)
                .AppendCallback([&] { ++callbacks; })
                .SetLoops(-1);
        }
    }
    RunUpdates(state, world, static_cast<int64_t>(units) * 2'200, &callbacks);
    state.counters["callbacks/update"] =
        benchmark::Counter(static_cast<double>(callbacks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GamePeak)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
