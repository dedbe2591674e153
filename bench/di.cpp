// Container costs: building a context, resolving a made single, firing a signal, and
// injecting a scene hierarchy (swept at 1x, 10x and 100x of a game-sized level).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Object.h"
#include "engine/di/Context.h"
#include "engine/di/Register.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;
using namespace engine::di;

namespace {

// Services in chains of five: Service<k> depends on Service<k - 1> unless k is a chain start.
template <int N>
class Service : public IInitializable {
public:
    // Passing this to DoNotOptimize gives the empty hook a visible effect, so the call can't be
    // optimised away.
    void Initialize() override { benchmark::DoNotOptimize(this); }
};
// Chosen for an N that is not a multiple of five. Service<23> needs 22, then 21, then 20, where
// the primary template, which takes nothing, ends the chain.
template <int N>
requires(N % 5 != 0) class Service<N> : public IInitializable {
public:
    DI_INJECT(Service(Service<N - 1>& before)) : previous(before) {}
    void Initialize() override { benchmark::DoNotOptimize(this); }
    Service<N - 1>& previous;
};

// The fold over the comma operator binds in index order, Service<0> first. AsSingle lets the links
// of a chain share one instance, and Eager marks it for CreateEagerInstances.
template <int... I>
void BindAll(DiContainer& c, std::integer_sequence<int, I...>) {
    (c.BindInterfacesAndSelfTo<Service<I>>().AsSingle().Eager(), ...);
}

struct FortyServices : Installer {
    // The sequence runs from 0 to 39, which gives eight chains of five.
    void InstallBindings(DiContainer& c) override { BindAll(c, std::make_integer_sequence<int, 40>{}); }
};

// The container lives inside the loop, so an iteration pays for binding, creation, start hooks and
// also the container's destruction.
void BM_BuildContext40SinglesDepth5(benchmark::State& state) {
    for (auto _ : state) {
        DiContainer c;
        FortyServices{}.InstallBindings(c);
        c.CreateEagerInstances();
        c.RunStartHooks();
        benchmark::DoNotOptimize(c.bindingCount());
    }
}
BENCHMARK(BM_BuildContext40SinglesDepth5);

void BM_ResolveMadeSingle(benchmark::State& state) {
    DiContainer c;
    FortyServices{}.InstallBindings(c);
    c.CreateEagerInstances();
    // The singles were made before the loop, so only the lookup is timed. Taking the address gives
    // DoNotOptimize a result to keep without copying the service.
    for (auto _ : state) benchmark::DoNotOptimize(&c.Resolve<Service<23>>());
}
BENCHMARK(BM_ResolveMadeSingle);

void BM_ResolveFromParent(benchmark::State& state) {
    DiContainer app;
    FortyServices{}.InstallBindings(app);
    app.CreateEagerInstances();
    // Nothing is bound here, so the request for Service<23> has to be answered by the parent.
    // Declared after app, this container is destroyed first and its parent pointer stays valid
    // throughout.
    DiContainer scene(&app);
    for (auto _ : state) benchmark::DoNotOptimize(&scene.Resolve<Service<23>>());
}
BENCHMARK(BM_ResolveFromParent);

struct StartGameSignal {};
struct Subscriber {
    int calls = 0;
    void OnStart() { ++calls; }
};

void BM_FireSignal10Subscribers(benchmark::State& state) {
    SignalBus bus;
    bus.DeclareSignal<StartGameSignal>();
    // Sized once and never grown, because the bus is given the addresses of the elements and a
    // reallocation would move them.
    std::vector<Subscriber> subscribers(10);
    for (auto& s : subscribers) bus.Subscribe<StartGameSignal>(&s, &Subscriber::OnStart);
    // Created after the subscriptions, so what they allocate falls outside the counted part.
    bench_support::AllocationCounter allocations;
    for (auto _ : state) bus.Fire<StartGameSignal>();
    allocations.Report(state);
    // Reading a call count after the loop keeps the handlers' increments from looking unused.
    benchmark::DoNotOptimize(subscribers[0].calls);
}
BENCHMARK(BM_FireSignal10Subscribers);

// Subscribers that are scene objects, as components are.
struct ObjectSubscriber : engine::Object {
    int calls = 0;
    void OnStart() { ++calls; }
};

void BM_FireSignal10ObjectSubscribers(benchmark::State& state) {
    SignalBus bus;
    bus.DeclareSignal<StartGameSignal>();
    // Held by pointer so that the subscribers stay at the addresses given to the bus while the
    // vector grows.
    std::vector<std::unique_ptr<ObjectSubscriber>> subscribers;
    for (int i = 0; i < 10; ++i) {
        subscribers.push_back(std::make_unique<ObjectSubscriber>());
        bus.Subscribe<StartGameSignal>(subscribers.back().get(), &ObjectSubscriber::OnStart);
    }
    bench_support::AllocationCounter allocations;
    for (auto _ : state) bus.Fire<StartGameSignal>();
    allocations.Report(state);
    benchmark::DoNotOptimize(subscribers[0]->calls);
}
BENCHMARK(BM_FireSignal10ObjectSubscribers);

class Timer {};
class Heroes {};
class Input {};

// The number only serves to make distinct component types out of one body; N is not used inside.
template <int N>
class Part : public Component {
public:
    void Construct(Timer& timer, Heroes& heroes, Input* input) {
        _timer = &timer;
        _heroes = &heroes;
        _input = input;
    }
    Timer* _timer = nullptr;
    Heroes* _heroes = nullptr;
    Input* _input = nullptr;
};
using PartA = Part<0>;
using PartB = Part<1>;
using PartC = Part<2>;
DI_REGISTER(PartA);
DI_REGISTER(PartB);
DI_REGISTER(PartC);

// objects in a tree of rows of ten under one root, three components each.
GameObject& BuildLevel(Scene& scene, int objects) {
    DormantScope dormant;
    GameObject& root = scene.CreateGameObject("Level");
    GameObject* row = &root;
    // Counting starts at 1 because the root is the first object. With 200 objects, i runs from 1
    // to 199 and makes 20 rows and 179 children, which with the root is 200.
    for (int i = 1; i < objects; ++i) {
        if (i % 10 == 1) row = &root.CreateChild("Row");
        // A new row counts as an object itself and gets its own components, so a full row has nine
        // children.
        GameObject& o = i % 10 == 1 ? *row : row->CreateChild("Object");
        o.AddComponent<PartA>();
        o.AddComponent<PartB>();
        o.AddComponent<PartC>();
    }
    root.AddComponent<PartA>();
    root.AddComponent<PartB>();
    root.AddComponent<PartC>();
    return root;
}

void BM_InjectHierarchy(benchmark::State& state) {
    engine::testing::HeadlessWorld world;
    Scene& scene = world.LoadScene("Bench", [](Scene&) {});
    DiContainer app;
    app.Bind<Timer>().AsSingle();
    app.Bind<Heroes>().AsSingle();
    // Input is bound here while Timer and Heroes sit in the parent, so injecting one Part needs
    // both containers.
    DiContainer c(&app, &scene);
    c.Bind<Input>().AsSingle();
    GameObject& level = BuildLevel(scene, static_cast<int>(state.range(0)));
    // The same tree is injected again in each iteration. Construct merely overwrites three
    // pointers, so the repeats don't pile up state.
    for (auto _ : state) c.InjectGameObject(level);
    state.SetComplexityN(state.range(0));
    state.counters["components"] = static_cast<double>(state.range(0) * 3);
}
// The complexity fit is against the object count set by SetComplexityN, not the component count,
// which is three times as large.
BENCHMARK(BM_InjectHierarchy)->Arg(200)->Arg(2000)->Arg(20000)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
