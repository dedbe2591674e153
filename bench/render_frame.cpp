// A rendered frame of the real game on real GL (SDL's offscreen driver with Mesa), at a
// phone's 540 x 960: Level_1, Level_19 (the busiest level) and the carry level of five
// heroes and thirty objects, the selected hero walking circles. Times the renderer's frame
// (build and GL submission: what a browser pays on its main thread) and the whole frame
// with the swap, and reports the GL calls of one frame by kind as counters. null_backend:1
// times the same frames built against the backend that draws nothing.
//   SDL_VIDEODRIVER=offscreen build/release/bench/bench_render_frame
// With LANTERNFALL_SHOTS=DIR it also writes each level's first timed state as DIR/<name>.png,
// for comparing pictures before and after a renderer change.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/CarryLevel.h"
#include "bench/FrameTimes.h"
#include "bench/ThreeHeroLevel.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/GlGpuBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// One window for the run: closing it would unload the GL driver between benchmarks.
engine::Window* SharedWindow(std::string& error) {
    static engine::Window* window = engine::Window::Open("bench", kWidth, kHeight, error).release();
    return window;
}

// Installs the renderer on a fresh world: the GL backend, or with the argument null_backend
// the backend that draws nothing (the frame build alone). False (and the benchmark
// skipped) without GL.
bool InstallRenderer(benchmark::State& state) {
    engine::Screen::SetSize(kWidth, kHeight);
    if (state.range(0) == 1) {
        engine::Renderer::Install(std::make_unique<engine::NullGpuBackend>());
        return true;
    }
    std::string error;
    if (!SharedWindow(error)) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return false;
    }
    auto backend = engine::GlGpuBackend::Create(error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return false;
    }
    engine::Renderer::Install(std::move(backend));
    return true;
}

void ReportCalls(benchmark::State& state, const engine::GpuFrameStats& s) {
    state.counters["draws"] = s.drawCalls;
    state.counters["gl_uniform"] = s.gl.uniformUploads;
    state.counters["gl_buffer"] = s.gl.bufferUploads;
    state.counters["gl_texture"] = s.gl.textureUploads;
    state.counters["gl_draw"] = s.gl.drawCalls;
    state.counters["gl_clear"] = s.gl.clears;
    state.counters["gl_state"] = s.gl.stateChanges;
    state.counters["gl_query"] = s.gl.queries;
    state.counters["gl_total"] = s.gl.total();
}

void WriteShot(const std::string& name) {
    const char* dir = std::getenv("LANTERNFALL_SHOTS");
    if (!dir) return;
    std::string error;
    if (!engine::WriteScreenshot(std::filesystem::path(dir) / (name + ".png"), error))
        std::fprintf(stderr, "render_frame: no picture of %s: %s\n", name.c_str(), error.c_str());
}

// CPU time of this thread alone, in microseconds: the driver's own threads do not count.
double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Steps the game one frame (its own render included, untimed), then times one more render
// of that state: the renderer's part alone (wall and this thread's CPU), and the whole
// frame with the swap that waits for the pixels (the iteration time).
template <class StepFn>
void TimeFrames(benchmark::State& state, StepFn step, const std::string& name) {
    engine::Renderer& renderer = *engine::Renderer::Find();
    std::string error;
    engine::Window* window = renderer.backend().executesDrawing() ? SharedWindow(error) : nullptr;
    std::vector<double> submit, frame;
    double cpu = 0;
    if (window) WriteShot(name);  // before timing: the picture is of the same state on every run
    for (auto _ : state) {
        step();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMicros();
        renderer.RenderFrame();
        cpu += ThreadCpuMicros() - cpuStart;
        const auto submitted = std::chrono::steady_clock::now();
        if (window) window->SwapBuffers();
        const auto end = std::chrono::steady_clock::now();
        submit.push_back(std::chrono::duration<double, std::micro>(submitted - start).count());
        frame.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    bench::ReportFrameTimes(state, submit);
    state.counters["submit_mean_ms"] = state.counters["mean_ms"];
    state.counters["submit_p99_ms"] = state.counters["p99_ms"];
    if (!submit.empty()) state.counters["submit_cpu_ms"] = cpu / double(submit.size()) / 1000.0;
    bench::ReportFrameTimes(state, frame);
    ReportCalls(state, renderer.lastFrameStats());
}

void BM_RenderLevel(benchmark::State& state, const std::string& level) {
    engine::Log::SetConsoleEnabled(false);
    engine::testing::HeadlessWorld world;
    if (!InstallRenderer(state)) return;
    bench::LoadGameLevel(world, level);
    bench::CircleFinger finger;
    world.StepSeconds(0.5);
    finger.Press();
    world.StepSeconds(1);
    TimeFrames(
        state,
        [&] {
            finger.Turn();
            world.Step();
        },
        level);
}
BENCHMARK_CAPTURE(BM_RenderLevel, Level_1, std::string("Level_1"))
    ->ArgName("null_backend")
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderLevel, Level_19, std::string("Level_19"))
    ->ArgName("null_backend")
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_RenderCarryLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    bool ready = false;
    bench::CarryLevel level(30, 3, [&](engine::testing::HeadlessWorld&) { ready = InstallRenderer(state); });
    if (!ready) return;
    TimeFrames(
        state, [&] { level.Frame(engine::testing::HeadlessWorld::kFrame); }, "carry_30_3");
}
BENCHMARK(BM_RenderCarryLevel)
    ->Name("RenderCarryPerFrame")
    ->ArgName("null_backend")
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
