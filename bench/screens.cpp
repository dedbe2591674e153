// The victory screen's costs on the real game: opening it (instantiation from its prefab
// with injection, the show, layout and its first frame), and the UI work of a frame while
// its animations run (the content fade, the stars bouncing and filling, the breathing next
// button): the tween pass and the draw-list build.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/SourceTree.h"
#include "engine/di/Context.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/UI/Windows/VictoryWindow.h"
#include "packages/windows/Runtime/Windows/IWindowFactory.h"
#include "packages/windows/Runtime/Windows/WindowService.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::EngineSettings GameSettings() {
    engine::EngineSettings settings;
    settings.assetsPath = engine::SourceAssetsDir();
    settings.screenWidth = 1080;
    settings.screenHeight = 1920;
    return settings;
}

// Level 1 running, its game window hidden as the window service hides it for the victory.
struct Game {
    engine::testing::HeadlessWorld world{GameSettings()};
    Game() {
        world.scenes().LoadScene("Loading");
        for (int i = 0; i < 600; ++i) {
            world.Step();
            engine::Scene* s = world.scenes().activeScene();
            if (s && s->name() == "Game" && !world.scenes().pendingLoad()) break;
        }
        world.StepFrames(5);
        Container()
            .Resolve<com::velmoor::windows::Runtime::Windows::WindowService>()
            .HideTopWindow()
            .Forget();
    }
    engine::di::DiContainer& Container() {
        return engine::di::ContextModule::Get().FindSceneContext(world.activeScene())->container();
    }
    UI::Windows::VictoryWindow& Open() {
        auto& factory = Container().Resolve<com::velmoor::windows::Runtime::Windows::IWindowFactory>();
        auto& window = factory.Create<UI::Windows::VictoryWindow>();
        window.Show().Forget();
        return window;
    }
    void Close(UI::Windows::VictoryWindow& window) {
        engine::Destroy(window.gameObject());
        world.Step();
    }
};

void BM_OpenVictoryScreen(benchmark::State& state) {
    Game game;
    engine::ui::UiDrawList list;
    for (auto _ : state) {
        UI::Windows::VictoryWindow& window = game.Open();
        game.world.Step();  // its first frame (the whole level's frame included)
        list.Clear();
        engine::ui::UiSystem::Get().BuildDrawList(list);  // and what it hands the renderer
        benchmark::DoNotOptimize(list);
        state.PauseTiming();
        game.Close(window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenVictoryScreen)->Unit(benchmark::kMicrosecond);

// For comparison: a frame of the same level without the victory screen.
void BM_LevelFrameWithoutTheScreen(benchmark::State& state) {
    Game game;
    for (auto _ : state) game.world.Step();
}
BENCHMARK(BM_LevelFrameWithoutTheScreen)->Unit(benchmark::kMicrosecond);

// Tweens and draw list of a frame; every second of animation a fresh window starts its
// animations again, so every measured frame has them running.
void BM_VictoryAnimationFrameUiWork(benchmark::State& state) {
    Game game;
    UI::Windows::VictoryWindow* window = &game.Open();
    game.world.Step();
    auto& tweens = engine::TweenManager::Instance();
    auto& ui = engine::ui::UiSystem::Get();
    engine::ui::UiDrawList list;
    int frames = 0;
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        list.Clear();
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list);
        if (++frames == 60) {
            state.PauseTiming();
            game.Close(*window);
            window = &game.Open();
            game.world.Step();
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["active_tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_VictoryAnimationFrameUiWork)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
