// The overhead capture rings' share of a frame on the real game: the three-hero level
// with two more heroes from the prefab, five in all. A frame's ring work is the tween pass
// (the fills), the rings turning to the camera (HeroUI's late update) and the UI's layout
// and draw list, where the five world-space canvases join the HUD. Compared against the
// same work with the rings idle (hidden, as between captures) and with no rings at all
// (their canvases switched off), the difference is what the rings cost.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/ThreeHeroLevel.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroUI.h"
#include "game/Game/Characters/ObjectCapture.h"
#include "game/Infrastructure/LateInjection/ILateInjector.h"
#include "game/UI/Components/RadialProgress.h"

namespace {

using Game::Characters::HeroRoot;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHeroes = 5;

enum class Rings { Filling, Idle, None };

struct RingLevel {
    engine::testing::HeadlessWorld world;
    std::vector<HeroRoot*> heroes;

    RingLevel() {
        auto& container = bench::LoadThreeHeroLevel(world);
        auto& injector = container.Resolve<Infrastructure::LateInjection::ILateInjector>();
        const engine::GameObject* hero = engine::Resources::Load("prefabs/Hero");
        world.activeScene().FindObjectsOfType(heroes, true);
        for (int i = static_cast<int>(heroes.size()); i < kHeroes; ++i) {
            const engine::Vector3 at(-2 + 2.0f * float(i), 0, -6);
            injector.Inject(engine::Instantiate(*hero, at, engine::Quaternion(1, 0, 0, 0)));
        }
        world.StepSeconds(1);
        heroes.clear();
        world.activeScene().FindObjectsOfType(heroes, true);
    }

    // What the hero's mediator does when a capture of the default second starts.
    void StartCaptures() {
        for (HeroRoot* hero : heroes) {
            auto* ring =
                hero->UI()->gameObject().GetComponentInChildren<UI::Components::RadialProgress>(true);
            ring->Reset();
            ring->Enable(true);
            ring->SetProgress(1, 1.0f);
        }
    }
    void SetRings(Rings rings) {
        for (HeroRoot* hero : heroes) hero->UI()->gameObject().SetActive(rings != Rings::None);
        if (rings == Rings::Filling) StartCaptures();
    }
};

void BM_RingFrameWork(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto rings = static_cast<Rings>(state.range(0));
    RingLevel level;
    level.SetRings(rings);
    auto& tweens = engine::TweenManager::Instance();
    auto& ui = engine::ui::UiSystem::Get();
    engine::ui::UiDrawList list;
    int frames = 0;
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        if (rings != Rings::None)
            for (HeroRoot* hero : level.heroes) hero->UI()->LateUpdate();
        list.Clear();
        ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list);
        // A fill lasts the capture's second; the next capture starts a new one.
        if (rings == Rings::Filling && ++frames == 59) {
            state.PauseTiming();
            level.StartCaptures();
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["heroes"] = static_cast<double>(level.heroes.size());
    state.counters["active_tweens"] = static_cast<double>(tweens.ActiveCount());
    state.counters["quads"] = static_cast<double>(list.quads.size());
}

}  // namespace

BENCHMARK(BM_RingFrameWork)
    ->ArgName("rings_filling0_idle1_none2")
    ->Arg(static_cast<int>(Rings::Filling))
    ->Arg(static_cast<int>(Rings::Idle))
    ->Arg(static_cast<int>(Rings::None))
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
