// A level of following heroes: the real game scene and level, the selected hero walked
// in circles by the joystick, N - 1 others following on the navigation mesh. Times one
// 1/60 s frame (logic, physics, navigation; no rendering) and, separately, one fixed
// step's worth of it; mean and p99 over the run are reported as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/FrameTimes.h"
#include "bench/ThreeHeroLevel.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/Levels/GameLevel.h"
#include "game/Game/Levels/LevelSequence/LevelWinSequence.h"
#include "game/Infrastructure/LateInjection/ILateInjector.h"
#include "game/Tools/Block.h"

using engine::Vector2;
using engine::Vector3;
using engine::input::InputEvent;
using engine::input::InputEventType;

namespace {

// Takes the level's props away (the objects to carry, the shipment area, decoration and
// effects): the floor, the walls, the heroes and the level's own logic stay.
void RemoveProps(engine::Scene& scene) {
    auto* level = scene.FindObjectOfType<Game::Levels::GameLevel>();
    if (!level) return;
    for (const auto& child : level->gameObject().children()) {
        const engine::GameObject& o = *child;
        if (o.GetComponent<Tools::Block>() || o.GetComponent<Game::Characters::HeroRoot>() ||
            o.GetComponent<Game::Levels::LevelSequence::LevelWinSequence>())
            continue;
        engine::Destroy(*child);
    }
}

struct HeroLevel {
    engine::testing::HeadlessWorld world;
    bench::CircleFinger finger;

    HeroLevel(int heroes, bool props) {
        auto& container = bench::LoadThreeHeroLevel(world);
        if (!props) {
            RemoveProps(world.activeScene());
            world.StepFrames(1);
        }
        auto& registry = container.Resolve<Game::Characters::LevelHeroes>();
        const engine::GameObject* hero = engine::Resources::Load("prefabs/Hero");
        auto& injector = container.Resolve<Infrastructure::LateInjection::ILateInjector>();
        for (int i = registry.Count(); i < heroes; ++i) {
            // A grid in the level's south half, clear of the inner walls.
            const Vector3 at(-4 + float(i % 9), 0, -6.2f + 0.9f * float(i / 9 % 6));
            auto& copy = engine::Instantiate(*hero, at, engine::Quaternion(1, 0, 0, 0));
            injector.Inject(copy);
        }
        finger.Press();
        world.StepSeconds(1);
    }
    // The selected hero walks a circle: the finger turns around the press point.
    void Frame(double dt) {
        finger.Turn();
        world.Step(dt);
    }
};

template <double Dt, bool Props>
void BM_HeroLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    HeroLevel level(int(state.range(0)), Props);
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        level.Frame(Dt);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    bench::ReportFrameTimes(state, micros);
}

}  // namespace

// One frame of 1/60 s (some frames run a fixed step, some none).
BENCHMARK_TEMPLATE(BM_HeroLevel, 1.0 / 60.0, true)
    ->Name("HeroesPerFrame")
    ->Arg(5)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);
// A frame of exactly one fixed step (0.02 s).
BENCHMARK_TEMPLATE(BM_HeroLevel, 0.02, true)
    ->Name("HeroesPerFixedStep")
    ->Arg(5)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);
// The same level without its props: what the heroes cost on their own, so a change in the
// hero shows apart from what the level's objects add.
BENCHMARK_TEMPLATE(BM_HeroLevel, 1.0 / 60.0, false)
    ->Name("HeroesNoPropsPerFrame")
    ->Arg(5)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
