// Guidance per frame: 100 object markers (the real marker prefab over 100 pointing
// targets, half of them shown and bouncing) and the screen arrow following a target off
// screen, against the same scene without them. Each benchmark times one 1/60 s frame of a
// headless world; the cost of guidance is the difference between the two.
//
// The heroes' overhead rings join this frame when they arrive: add them in AddRings().
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/FrameTimes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Game/CameraLogic/CameraService.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"
#include "game/Game/Common/TriggerObserver.h"
#include "game/Game/InteractiveObjects/View/PointerLogic/Pointer.h"
#include "game/Game/InteractiveObjects/View/PointerLogic/PointingTarget.h"
#include "game/Lanternfall/Project/Game/UI/UIFollowArrow.h"

using engine::Vector3;
using Game::InteractiveObjects::View::PointerLogic::PointingTarget;

namespace {

constexpr int kPointers = 100;

struct GuidanceScene {
    engine::testing::HeadlessWorld world;
    std::shared_ptr<Game::CameraLogic::CameraService> cameras;

    explicit GuidanceScene(bool withGuidance) {
        world.LoadScene("guidance", [&](engine::Scene& scene) {
            auto& main = scene.CreateGameObject("Main Camera");
            main.transform().SetPosition({0, 10, -7.5f});
            main.transform().SetLocalEulerAngles({50, 0, 0});
            auto& ui = scene.CreateGameObject("UiCamera");
            ui.AddComponent<engine::Camera>().orthographic = true;
            cameras = std::make_shared<Game::CameraLogic::CameraService>(&main.AddComponent<engine::Camera>(),
                                                                         ui.GetComponent<engine::Camera>());
            auto& hero = scene.CreateGameObject("Hero");
            hero.AddComponent<engine::CapsuleCollider>();
            auto& root = hero.AddComponent<Game::Characters::HeroRoot>();
            auto& selector = hero.AddComponent<Game::Characters::HeroSelector>();
            selector.selected = true;
            selector.root = &root;
            root.selector = &selector;
            for (int i = 0; i < kPointers; ++i) {
                auto& object = scene.CreateGameObject("Object");
                object.transform().SetPosition({float(i % 10) - 4.5f, 0.22f, float(i / 10) - 4.5f});
                if (withGuidance) AddPointer(object);
            }
            if (withGuidance) AddArrow(scene, hero);
            AddRings(scene);
        });
        world.StepSeconds(1);
    }

    // The marker as objects carry it; every other one has the selected hero close.
    void AddPointer(engine::GameObject& object) {
        auto& target = object.AddComponent<PointingTarget>();
        auto& sensor = object.CreateChild("HeroSensor").AddComponent<Game::Common::TriggerObserver>();
        target.observerForHero = &sensor;
        engine::GameObject& marker =
            engine::Instantiate(*engine::Resources::Load("prefabs/fx/ObjectPointer"), &object.transform());
        marker.GetComponent<Game::InteractiveObjects::View::PointerLogic::Pointer>()->target = &target;
        targets.push_back(&target);
    }

    void AddArrow(engine::Scene& scene, engine::GameObject& hero) {
        auto& arrowObject = engine::Instantiate(*engine::Resources::Load("prefabs/ui/FollowArrowCanvas"));
        auto* arrow = arrowObject.GetComponent<Lanternfall::Project::Game::UI::UIFollowArrow>();
        arrow->Construct(*cameras);
        auto& area = scene.CreateGameObject("ShipmentArea");
        area.transform().SetPosition({9, 0, 14});  // off the top right of the screen
        arrow->FollowTarget = &area.transform();
        arrow->Follower = &hero.transform();
        arrow->StartFollowing();
    }

    // Room for the heroes' overhead rings (five heroes).
    void AddRings(engine::Scene&) {}

    void HeroCloseToEveryOther() {
        auto* hero = world.activeScene().FindObjectOfType<Game::Characters::HeroRoot>(true);
        auto* collider = hero->gameObject().GetComponent<engine::Collider>();
        for (size_t i = 0; i < targets.size(); i += 2) targets[i]->observerForHero->OnTriggerEnter(*collider);
    }

    std::vector<PointingTarget*> targets;
};

// Arg 0: no guidance; 1: half of the markers shown; 2: every marker hidden.
void BM_Frame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const bool withGuidance = state.range(0) != 0;
    GuidanceScene scene(withGuidance);
    if (withGuidance && state.range(0) == 1) scene.HeroCloseToEveryOther();
    scene.world.StepSeconds(1);
    std::vector<double> micros;
    micros.reserve(1 << 16);
    bench_support::AllocationCounter allocations;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.world.Step(1.0 / 60.0);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    allocations.Report(state);
    bench::ReportFrameTimes(state, micros);
}

}  // namespace

BENCHMARK(BM_Frame)->Name("FrameWithoutGuidance")->Arg(0)->Unit(benchmark::kMicrosecond);
// Half of the markers shown and bouncing.
BENCHMARK(BM_Frame)->Name("FrameWith100PointersAndTheArrow")->Arg(1)->Unit(benchmark::kMicrosecond);
// The same with every marker hidden (no hero close).
BENCHMARK(BM_Frame)->Name("FrameWith100HiddenPointersAndTheArrow")->Arg(2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
