// A level with deliveries under way: the real game scene and three-hero level grown to
// five heroes, thirty light objects (crates, sacks, barrels; a third of them necessary)
// and four areas (the level's shipment area, a second one, a launch pad and an aimed
// catapult), with objects resting in both shipment areas. The selected hero walks circles
// through the areas while the others follow. Times one 1/60 s frame (logic, physics,
// navigation, animation, contacts; no rendering) and one fixed step's worth of it; mean
// and p99 are reported as counters.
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
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Infrastructure/LateInjection/ILateInjector.h"

using engine::Vector2;
using engine::Vector3;
using engine::input::InputEvent;
using engine::input::InputEventType;

namespace {

constexpr int kHeroes = 5;
constexpr int kObjects = 30;

struct DeliveryLevel {
    engine::testing::HeadlessWorld world;
    bench::CircleFinger finger{0.015f};

    DeliveryLevel() {
        auto& container = bench::LoadThreeHeroLevel(world);
        auto& registry = container.Resolve<Game::Characters::LevelHeroes>();
        auto& injector = container.Resolve<Infrastructure::LateInjection::ILateInjector>();
        auto place = [&](const char* prefab, const Vector3& at) -> engine::GameObject& {
            auto& copy =
                engine::Instantiate(*engine::Resources::Load(prefab), at, engine::Quaternion(1, 0, 0, 0));
            injector.Inject(copy);
            return copy;
        };
        for (int i = registry.Count(); i < kHeroes; ++i)
            place("prefabs/Hero", Vector3(-4 + 2 * float(i - 2), 0, -6.3f));
        // The level has one shipment area (north-east); three more areas in the south half.
        place("prefabs/ShipmentArea", Vector3(-3.4f, 0, -4.6f));
        place("prefabs/ThrowAreaWithDirection", Vector3(0.5f, 0, -2.6f));
        place("prefabs/ThrowAreaWithPoint", Vector3(3.6f, 0, -5.6f));
        // The level's three objects plus more in rows, some inside the two shipment areas.
        const char* kinds[] = {"prefabs/SmallCrate", "prefabs/Sack", "prefabs/Barrel"};
        for (int i = 3; i < kObjects; ++i) {
            Vector3 at(-4.3f + 0.95f * float(i % 10), 0.35f, i < 20 ? -1.4f : 1.3f);
            if (i % 9 == 0) at = Vector3(-3.4f + 0.2f * float(i % 3), 0.35f, -4.6f);
            if (i % 9 == 1) at = Vector3(3.8f, 0.35f, 5.4f + 0.3f * float(i % 4));
            auto& object = place(kinds[i % 3], at);
            object.GetComponent<Game::InteractiveObjects::InteractiveObjectRoot>()->isNecessaryObject =
                i % 3 == 0;
        }
        finger.Press();
        world.StepSeconds(1);
    }
    // The selected hero walks a wide circle: the finger turns around the press point.
    void Frame(double dt) {
        finger.Turn();
        world.Step(dt);
    }
};

template <double Dt>
void BM_DeliveryLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    DeliveryLevel level;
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
BENCHMARK_TEMPLATE(BM_DeliveryLevel, 1.0 / 60.0)->Name("DeliveryPerFrame")->Unit(benchmark::kMicrosecond);
// A frame of exactly one fixed step (0.02 s).
BENCHMARK_TEMPLATE(BM_DeliveryLevel, 0.02)->Name("DeliveryPerFixedStep")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
