// A level with things to carry: the real game scene and three-hero level grown to five
// heroes and thirty light objects (crates, sacks, barrels), three of them carried by three
// of the heroes (the arguments set both counts); the selected hero walks circles with its crate while the
// others follow with theirs. Times one 1/60 s frame (logic, physics, navigation, animation; no rendering) and
// one fixed step's worth of it; mean and p99 are reported as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/FrameTimes.h"
#include "bench/ThreeHeroLevel.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSwitchService.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/Characters/ObjectCapture.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Infrastructure/LateInjection/ILateInjector.h"

using engine::Vector2;
using engine::Vector3;
using engine::input::InputEvent;
using engine::input::InputEventType;
using Game::Characters::HeroRoot;
using Game::InteractiveObjects::InteractiveObjectRoot;

namespace {

constexpr int kHeroes = 5;

struct CarryLevel {
    engine::testing::HeadlessWorld world;
    bench::CircleFinger finger;
    std::vector<InteractiveObjectRoot*> objects;

    int Carried() const {
        int carried = 0;
        for (auto* object : objects) carried += object->HoldManager()->IsAnyoneHold() ? 1 : 0;
        return carried;
    }

    // objects light objects in the level, carried of them carried (at most three).
    CarryLevel(int objectCount, int carried) {
        auto& container = bench::LoadThreeHeroLevel(world);
        auto& registry = container.Resolve<Game::Characters::LevelHeroes>();
        auto& injector = container.Resolve<Infrastructure::LateInjection::ILateInjector>();
        const engine::GameObject* hero = engine::Resources::Load("prefabs/Hero");
        for (int i = registry.Count(); i < kHeroes; ++i) {
            auto& copy = engine::Instantiate(*hero, Vector3(-4 + 2 * float(i - 2), 0, -6.3f),
                                             engine::Quaternion(1, 0, 0, 0));
            injector.Inject(copy);
        }
        // Thirty objects in five rows of six across the level, clear of the inner walls and
        // spaced as a level would place them (their holds do not overlap).
        const char* kinds[] = {"prefabs/SmallCrate", "prefabs/Sack", "prefabs/Barrel"};
        for (int i = 0; i < objectCount; ++i) {
            const engine::GameObject* source = engine::Resources::Load(kinds[i % 3]);
            const float rows[] = {-3.4f, -1.8f, 1.4f, 3.0f, 5.6f};
            const Vector3 at(-4.2f + 1.45f * float(i % 6), 0.35f, rows[i / 6]);
            auto& copy = engine::Instantiate(*source, at, engine::Quaternion(1, 0, 0, 0));
            injector.Inject(copy);
            objects.push_back(copy.GetComponent<InteractiveObjectRoot>());
        }
        world.StepFrames(2);
        // Three heroes each take one object: selected in turn, their capture volume meets
        // the object's first hold, and the delay and glide run.
        auto& switcher = container.Resolve<Game::Characters::HeroSwitchService>();
        for (int i = 0; i < carried; ++i) {
            while (registry.SelectedHero() != registry.Items()[i]) switcher.SelectNext();
            HeroRoot* carrier = registry.Items()[i];
            auto& hold = *objects[i]->HoldManager()->holdable.front();
            carrier->Capture()->observer->OnEnter.Invoke(hold.gameObject().GetComponent<engine::Collider>());
            world.StepSeconds(1.6);
        }
        while (registry.SelectedHero() != registry.Items()[0]) switcher.SelectNext();
        world.StepSeconds(1);
        finger.Press();
        world.StepSeconds(1);
    }
    // The selected hero walks a circle: the finger turns around the press point.
    void Frame(double dt) {
        finger.Turn();
        world.Step(dt);
    }
};

void BM_CarryLevel(benchmark::State& state, double dt) {
    engine::Log::SetConsoleEnabled(false);
    CarryLevel level(int(state.range(0)), int(state.range(1)));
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
