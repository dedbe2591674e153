// The renderer's frame build for a typical busy level: 300 meshes, 20 particle systems
// and a 60-element HUD. Against the null backend the GPU does nothing, so the figure is
// the CPU cost of building and submitting the frame. The llvmpipe figure (real GL on
// the CPU) is for information only.
#include <benchmark/benchmark.h>

#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlGpuBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;

namespace {

// Times RenderFrame on a synthetic scene, once with a backend that draws nothing and once in a GL
// window. Level does the untimed setup: it creates the world, installs the renderer with the
// backend it is given, hooks FillHud into the UI bridge, loads the scene through BuildLevel and
// steps it until the particles settle. The timed loops only render and never step the world, so
// the iterations work on the same scene state. Report then copies the renderer's statistics into
// the benchmark's counters.
void BuildLevel(Scene& s) {
    auto& cam = s.CreateGameObject("Main Camera");
    cam.transform().SetPosition({0, 14, -16});
    cam.transform().SetEulerAngles({42, 0, 0});
    cam.AddComponent<Camera>();
    s.CreateGameObject("Sun").AddComponent<DirectionalLight>().transform().SetEulerAngles({50, -30, 0});
    const PrimitiveType types[] = {PrimitiveType::Box,      PrimitiveType::Sphere, PrimitiveType::Capsule,
                                   PrimitiveType::Cylinder, PrimitiveType::Cone,   PrimitiveType::RoundedBox};
    for (int i = 0; i < 300; ++i) {
        auto& go = s.CreateGameObject("Prop");
        go.transform().SetPosition({(i % 20) * 1.2f - 12, 0.5f, (i / 20) * 1.2f - 8});
        float size = 0.5f + (i % 3) * 0.25f;  // 18 distinct meshes
        AddPrimitive(go, types[i % 6], {size, size * 2, size}, {0.8f, 0.5f, 0.3f, 1}, 0.1f);
        // Ten props get an outline: 0, 30 and so on up to 270.
        if (i % 30 == 0) go.AddComponent<Outline>().SetOutlineWidth(0.08f);
    }
    for (int i = 0; i < 20; ++i) {
        auto& fx = s.CreateGameObject("Fx").AddComponent<ParticleSystem>();
        fx.transform().SetPosition({(i % 5) * 4.0f - 8, 0.2f, (i / 5) * 4.0f - 6});
        // 25 particles a second living 1.2 s settle at about 30 per system, or 600 for the 20
        // systems.
        fx.rateOverTime = 25;
        fx.startLifetime = 1.2f;
    }
}

void FillHud(ui::UiDrawList& list, uint32_t font) {
    // The list is refilled from scratch, so a repeated build stays at 60 quads.
    list.Clear();
    for (int i = 0; i < 60; ++i) {
        ui::UiQuad q;
        // Ten columns and six rows; i / 10 is meant as integer division. Quad 59 starts at (450,
        // 925) and ends at (490, 945), inside the 540 x 960 screen.
        float x = (i % 10) * 50.0f, y = 800 + (i / 10) * 25.0f;
        q.corners[0] = {x, y};
        q.corners[1] = {x, y + 20};
        q.corners[2] = {x + 40, y + 20};
        q.corners[3] = {x + 40, y};
        q.shape = i % 3 == 0 ? ui::UiShape::Glyph : static_cast<ui::UiShape>(i % 8);
        // Tests the resulting shape, not i % 3, so a quad whose i % 8 happens to be Glyph gets the
        // font too.
        q.texture = q.shape == ui::UiShape::Glyph ? font : 0;
        if (i % 10 == 9) {
            q.fill = ui::FillMethod::Radial360;
            q.fillAmount = 0.6f;
        }
        list.quads.push_back(q);
    }
}

struct Level {
    std::unique_ptr<testing::HeadlessWorld> world;
    Renderer* renderer = nullptr;
    explicit Level(std::unique_ptr<GpuBackend> backend) {
        world = std::make_unique<testing::HeadlessWorld>();
        renderer = &Renderer::Install(std::move(backend));
        auto& bridge = world->engine().GetOrAddModule<ui::UiFrameBridge>();
        ui::UiTexture font;
        font.width = font.height = 64;
        font.channels = 1;
        font.pixels.assign(64 * 64, 200);
        uint32_t id = bridge.textures.Add(font);
        // Captures the id by value because the callback outlives this constructor's locals.
        bridge.build = [id](ui::UiDrawList& list) { FillHud(list, id); };
        world->LoadScene("level", BuildLevel);
        // At 60 steps a second this is 1.5 s, longer than the 1.2 s particle lifetime, so the
        // first particles have already expired.
        world->StepFrames(90);  // particles reach a steady count
    }
};

void Report(benchmark::State& state, const Renderer& r) {
    // These are the figures of the last frame alone, so they do not grow with the iteration count.
    const auto& s = r.lastFrameStats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["state_changes"] = s.stateChanges;
    state.counters["instances"] = s.instances;
    state.counters["gl_uniform"] = s.gl.uniformUploads;
    state.counters["gl_buffer"] = s.gl.bufferUploads;
    state.counters["gl_total"] = s.gl.total();
}

void BM_FrameBuildNullBackend(benchmark::State& state) {
    Screen::SetSize(540, 960);
    Level level(std::make_unique<NullGpuBackend>());
    for (auto _ : state) level.renderer->RenderFrame();
    Report(state, *level.renderer);
}
BENCHMARK(BM_FrameBuildNullBackend)->Unit(benchmark::kMicrosecond);

void BM_FrameLlvmpipe(benchmark::State& state) {
    std::string error;
    auto window = Window::Open("bench", 540, 960, error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    // Needs the window opened above, since GL calls require a current context.
    auto backend = GlGpuBackend::Create(error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        // The inner block ends the level while the window is still open.
        Level level(std::move(backend));
        for (auto _ : state) {
            level.renderer->RenderFrame();
            // The swap is inside the timed loop, so its cost is part of this figure.
            window->SwapBuffers();
        }
        Report(state, *level.renderer);
    }
}
BENCHMARK(BM_FrameLlvmpipe)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
