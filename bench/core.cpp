// Engine core figures: component dispatch, events, object trees, and a steady frame with
// tasks and routines waiting. Every benchmark reports heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

using engine::testing::HeadlessWorld;
// The base reads the global allocation count when it is constructed, so each benchmark creates
// this after its setup and directly before the timed loop. Moving it earlier would charge the
// setup to the iterations.
struct AllocationCounter : bench_support::AllocationCounter {
    AllocationCounter() : bench_support::AllocationCounter("allocs/iter") {}
};

// Does almost nothing per call, so the time measured is mostly the cost of reaching the component.
struct Spinner : engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// count components with Update, ten to an object, objects ten to a root.
void BuildComponents(engine::Scene& scene, int count) {
    // Integer division, so a count that is not a multiple of ten is rounded down. 10,000
    // components become 1000 objects: 100 roots with nine children each.
    const int objects = count / 10;
    engine::GameObject* root = nullptr;
    for (int i = 0; i < objects; ++i) {
        // Every tenth object becomes the new root and is stored for the nine that follow. Index 0
        // takes this branch, so root is set before the first CreateChild.
        engine::GameObject& o =
            (i % 10 == 0) ? *(root = &scene.CreateGameObject("Root")) : root->CreateChild("Child");
        for (int c = 0; c < 10; ++c) o.AddComponent<Spinner>();
    }
}

// The Update pass alone over count components.
void BM_UpdateDispatch(benchmark::State& state) {
    HeadlessWorld world;
    engine::Scene& scene =
        world.LoadScene("Bench", [&](engine::Scene& s) { BuildComponents(s, state.range(0)); });
    // Dispatch is called directly here and needs its scenes passed in. The list is built once,
    // ahead of the counter, so its own allocation is not reported.
    std::vector<engine::Scene*> scenes{&scene, &world.scenes().persistentScene()};
    AllocationCounter allocations;
    for (auto _ : state) engine::PlayerLoop::Dispatch(engine::PlayerLoop::Callback::Update, scenes);
    allocations.Report(state);
    // Counts one item per component, which gives a rate that can be compared across the three
    // sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateDispatch)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// A whole 1/60 s frame over count components: FixedUpdate, Update and LateUpdate passes.
void BM_FrameWithComponents(benchmark::State& state) {
    HeadlessWorld world;
    world.LoadScene("Bench", [&](engine::Scene& s) { BuildComponents(s, state.range(0)); });
    AllocationCounter allocations;
    // Spinner overrides only Update, so what this adds over the dispatch benchmark is the rest of
    // the frame's work.
    for (auto _ : state) world.Step();
    allocations.Report(state);
}
BENCHMARK(BM_FrameWithComponents)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

struct Handler {
    int hits = 0;
    void On(int v) { hits += v; }
};

void BM_EventInvoke(benchmark::State& state) {
    engine::Event<int> event;
    // Sized once and never grown: the event is given pointers to the elements, and a reallocation
    // would leave them dangling.
    std::vector<Handler> handlers(state.range(0));
    for (auto& h : handlers) event.Subscribe(&h, &Handler::On);
    AllocationCounter allocations;
    for (auto _ : state) event.Invoke(1);
    allocations.Report(state);
    // Uses a result of the calls, so the compiler cannot treat the handlers' work as dead.
    benchmark::DoNotOptimize(handlers.front().hits);
}
BENCHMARK(BM_EventInvoke)->Arg(10)->Arg(100)->Arg(1000);

// Handlers that are scene objects: each call first checks that its owner still exists.
struct ObjectHandler : engine::Object {
    int hits = 0;
    void On(int v) { hits += v; }
};

void BM_EventInvokeObjectOwners(benchmark::State& state) {
    engine::Event<int> event;
    // Held by pointer so that each handler keeps its address while the vector grows during
    // subscription.
    std::vector<std::unique_ptr<ObjectHandler>> handlers;
    for (int64_t i = 0; i < state.range(0); ++i) {
        handlers.push_back(std::make_unique<ObjectHandler>());
        event.Subscribe(handlers.back().get(), &ObjectHandler::On);
    }
    AllocationCounter allocations;
    for (auto _ : state) event.Invoke(1);
    allocations.Report(state);
    benchmark::DoNotOptimize(handlers.front()->hits);
}
BENCHMARK(BM_EventInvokeObjectOwners)->Arg(10)->Arg(100)->Arg(1000);

// A 200-object tree (a root, 19 branches of 10 leaves), created and destroyed.
void BM_CreateDestroyTree(benchmark::State& state) {
    HeadlessWorld world;
    world.LoadScene("Bench", [](engine::Scene&) {});
    AllocationCounter allocations;
    // Each pass builds 1 + 19 + 190 = 210 objects.
    for (auto _ : state) {
        engine::GameObject& root = engine::GameObject::Create("Root");
        for (int b = 0; b < 19; ++b) {
            engine::GameObject& branch = root.CreateChild("Branch");
            for (int l = 0; l < 10; ++l) branch.CreateChild("Leaf");
        }
        engine::Destroy(root);
        // No frame is stepped in this loop, so the destroy phase is run by hand to keep the
        // teardown inside the iteration that built the tree.
        engine::PlayerLoop::RunDestroyPhase();
    }
    allocations.Report(state);
}
BENCHMARK(BM_CreateDestroyTree)->Unit(benchmark::kMicrosecond);

// Never finishes: it wakes each frame only to wait for the next one.
engine::Task<> EveryFrame() {
    for (;;) co_await engine::NextFrame();
}
// At 1/60 s per frame the first delay comes due after 60,000 frames; until then the task only sits
// among the waiting ones.
engine::Task<> LongDelays() {
    for (;;) {
        co_await engine::DelaySeconds(1000);
        co_await engine::Delay(1000000);
    }
}
// Takes the task by value, so it lives in the coroutine's own frame for as long as the wait lasts.
engine::Task<> AwaitsNever(engine::Task<> never) {
    co_await never;
}

// The routine counterpart of EveryFrame. It begins in Start, so it is not waiting until the world
// has run the component's Start.
struct Blinker : engine::Component {
    engine::Routine Blink() {
        for (;;) co_await engine::NextFrame();
    }
    void Start() override { StartCoroutine(Blink()); }
};

// A frame with count tasks and routines waiting on every kind of wait.
void BM_SteadyFrameWithTasksWaiting(benchmark::State& state) {
    HeadlessWorld world;
    world.LoadScene("Bench", [&](engine::Scene& s) {
        // A quarter of the count goes to each kind of wait: 100 gives 25 routines here and 25 of
        // each of the three tasks below.
        for (int i = 0; i < state.range(0) / 4; ++i) s.CreateGameObject("Blinker").AddComponent<Blinker>();
    });
    // Its result is never set, so the tasks awaiting it stay suspended. Declared before the tasks,
    // it is destroyed after them.
    engine::TaskCompletionSource<> never;
    // Keeps the task handles alive through the timed loop.
    std::vector<engine::Task<>> tasks;
    for (int i = 0; i < state.range(0) / 4; ++i) {
        tasks.push_back(EveryFrame());
        tasks.push_back(LongDelays());
        tasks.push_back(AwaitsNever(never.task()));
    }
    // Lets the Blinkers start and the waits settle before counting, so that one-time allocations
    // stay out of the steady figure.
    world.StepFrames(3);
    AllocationCounter allocations;
    for (auto _ : state) world.Step();
    allocations.Report(state);
}
BENCHMARK(BM_SteadyFrameWithTasksWaiting)->Arg(100)->Arg(1000)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
