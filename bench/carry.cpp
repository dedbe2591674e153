// A level with things to carry: the real game scene and three-hero level grown to five
// heroes and thirty light objects (crates, sacks, barrels), three of them carried by three
// of the heroes (the arguments set both counts); the selected hero walks circles with its crate while the
// others follow with theirs. Times one 1/60 s frame (logic, physics, navigation, animation; no rendering) and
// one fixed step's worth of it; mean and p99 are reported as counters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/CarryLevel.h"
#include "bench/FrameTimes.h"
#include "engine/core/Log.h"

namespace {

void BM_CarryLevel(benchmark::State& state, double dt) {
    engine::Log::SetConsoleEnabled(false);
    bench::CarryLevel level(int(state.range(0)), int(state.range(1)));
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level.Frame(dt);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    bench::ReportFrameTimes(state, micros);
    state.counters["carried"] = level.Carried();
}

}  // namespace

// One frame of 1/60 s (some frames run a fixed step, some none).
// Arguments: objects, carried. 30/3 is the level; 30/0 and 0/0 show what the objects and
// the carrying add to the five heroes.
// (The frame length is a captured argument, not a template one: clang 14, which compiles the
// browser build, takes no floating-point template arguments.)
BENCHMARK_CAPTURE(BM_CarryLevel, frame, 1.0 / 60.0)
    ->Name("CarryPerFrame")
    ->Args({30, 3})
    ->Args({30, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);
// A frame of exactly one fixed step (0.02 s).
BENCHMARK_CAPTURE(BM_CarryLevel, step, 0.02)
    ->Name("CarryPerFixedStep")
    ->Args({30, 3})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
