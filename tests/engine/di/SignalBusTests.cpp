/*
 * Exercises the signal bus, which delivers a signal, identified by its C++ type, to the handlers
 * subscribed to it. A type has to be declared on a bus before it is fired, subscribed to or
 * unsubscribed from. The tests end subscriptions in several ways: by token, by owner and method,
 * by owner alone, by a lifetime ending, and by the destruction of a component or of a whole scene.
 * Handlers append to a vector owned by the test, so one comparison checks both who was called and
 * in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/di/Context.h"
#include "engine/di/SignalBus.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;
using namespace engine::di;

namespace SignalTestTypes {
struct StartGameSignal {};
struct VictoryLevelSignal {};
struct ScoreSignal {
    int points = 0;
};

// A plain object rather than a Component, so the tests that use it end its subscriptions
// explicitly, by its address.
struct Listener {
    std::vector<std::string>* seen;
    void OnStart() { seen->push_back("member"); }
    void OnScore(const ScoreSignal& s) { seen->push_back("score " + std::to_string(s.points)); }
};
}  // namespace SignalTestTypes

using namespace SignalTestTypes;

TEST(SignalBus, FiresEverySubscriberInOrderAndUnsubscribesByOwnerOrToken) {
    SignalBus bus;
    bus.DeclareSignal<StartGameSignal>();
    bus.DeclareSignal<ScoreSignal>();
    std::vector<std::string> seen;
    Listener listener{&seen};
    auto token = bus.Subscribe<StartGameSignal>([&] { seen.push_back("lambda"); });
    bus.Subscribe<StartGameSignal>(&listener, &Listener::OnStart);
    bus.Subscribe<ScoreSignal>(&listener, &Listener::OnScore);
    bus.Subscribe<ScoreSignal>(
        [&](const ScoreSignal& s) { seen.push_back("lambda " + std::to_string(s.points)); });
    bus.Fire<StartGameSignal>();
    bus.Fire(ScoreSignal{5});
    // Delivery follows the order of subscription within one signal type: the lambda came first for
    // StartGameSignal, the member first for ScoreSignal.
    EXPECT_EQ(seen, (std::vector<std::string>{"lambda", "member", "score 5", "lambda 5"}));

    seen.clear();
    // The token removes only the lambda it was returned for; the member handler of the same signal
    // stays.
    bus.Unsubscribe<StartGameSignal>(token);
    bus.Unsubscribe<ScoreSignal>(&listener, &Listener::OnScore);
    bus.Unsubscribe<StartGameSignal>(&listener,
                                     &Listener::OnScore);  // never subscribed there: nothing happens
    bus.Fire<StartGameSignal>();
    bus.Fire(ScoreSignal{1});
    EXPECT_EQ(seen, (std::vector<std::string>{"member", "lambda 1"}));
}

TEST(SignalBus, HandlersMaySubscribeAndUnsubscribeWhileFiring) {
    SignalBus bus;
    bus.DeclareSignal<StartGameSignal>();
    std::vector<int> seen;
    // Declared ahead of the subscription because the handler captures it by reference and reads it
    // during the fire, when it has been assigned.
    EventToken self;
    self = bus.Subscribe<StartGameSignal>([&] {
        seen.push_back(1);
        bus.Unsubscribe<StartGameSignal>(self);
        bus.Subscribe<StartGameSignal>([&] { seen.push_back(3); });
    });
    bus.Subscribe<StartGameSignal>([&] { seen.push_back(2); });
    bus.Fire<StartGameSignal>();
    // Removing the running handler does not make the bus skip the next one, and a handler added
    // during a fire waits for the following fire, so 3 is missing here.
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    bus.Fire<StartGameSignal>();
    // The second fire adds 2 and then 3: handler 1 is gone, and the new one was placed at the end.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3}));
}

TEST(SignalBus, UndeclaredSignalsAreErrorsWithAClearMessage) {
    SignalBus bus;
    try {
        bus.Fire<VictoryLevelSignal>();
        // Reached only if Fire did not throw, so a silently ignored signal fails the test.
        FAIL() << "expected a SignalError";
    } catch (const SignalError& e) {
        EXPECT_STREQ(
            e.what(),
            "Cannot fire signal 'SignalTestTypes::VictoryLevelSignal': it is not declared on this signal bus "
            "(declare it in an installer with DeclareSignal<VictoryLevelSignal>())");
    }
    EXPECT_THROW(bus.Subscribe<VictoryLevelSignal>([] {}), SignalError);
    EXPECT_THROW(bus.Unsubscribe<VictoryLevelSignal>(EventToken{1}), SignalError);
}

namespace SignalTestTypes {
// The bus is installed first because DeclareSignal throws when its own container has no bus.
struct SignalsInstaller : Installer {
    void InstallBindings(DiContainer& c) override {
        c.Install<SignalBusInstaller>();
        c.DeclareSignal<StartGameSignal>();
    }
};
}  // namespace SignalTestTypes

TEST(SignalBus, ASceneBusAndItsSubscriptionsGoWithTheSceneContext) {
    engine::testing::HeadlessWorld world;
    // Loads the same scene name afresh each time and returns the bus from that scene's container.
    // The container owns it, so a pointer from one call must not be used after the next.
    auto load = [&] {
        Scene& s = world.LoadScene(
            "Game", [](Scene& scene) { SceneContext::For(scene).AddInstaller<SignalsInstaller>(); });
        return &SceneContext::For(s).container().Resolve<SignalBus>();
    };
    int oldCalls = 0;
    SignalBus* first = load();
    first->Subscribe<StartGameSignal>([&] { ++oldCalls; });
    SignalBus* second = load();
    // Nothing carried over from the first bus, even though its handler was never unsubscribed.
    EXPECT_EQ(second->SubscriberCount<StartGameSignal>(), 0u);
    second->Fire<StartGameSignal>();
    EXPECT_EQ(oldCalls, 0);
}

TEST(SignalBus, DeclaringNeedsABusInTheSameContext) {
    DiContainer parent;
    SignalBusInstaller::Install(parent);
    DiContainer child(&parent);
    // The bus in the parent does not count: a signal can't be declared through a child container
    // that has no bus of its own.
    EXPECT_THROW(child.DeclareSignal<StartGameSignal>(), DiError);
}

namespace SignalTestTypes {
// Subscribes to two signals, one of them twice, and never unsubscribes.
struct Forgetful : Component {
    // Both pointers must be set before the component's Start runs, as Start uses the bus without a
    // check.
    SignalBus* bus = nullptr;
    std::vector<std::string>* seen = nullptr;
    void Start() override {
        bus->Subscribe<StartGameSignal>(this, &Forgetful::OnStart);
        bus->Subscribe<StartGameSignal>(this, &Forgetful::OnStartAgain);
        bus->Subscribe<ScoreSignal>(this, &Forgetful::OnScore);
    }
    void OnStart() { seen->push_back(gameObject().name() + " start"); }
    void OnStartAgain() { seen->push_back(gameObject().name() + " again"); }
    void OnScore(const ScoreSignal& s) {
        seen->push_back(gameObject().name() + " " + std::to_string(s.points));
    }
};
}  // namespace SignalTestTypes

TEST(SignalBus, SubscriptionsOfADestroyedComponentEndWithIt) {
    engine::testing::HeadlessWorld world;
    world.LoadScene("A", [](Scene&) {});
    // The bus belongs to the test, not to the scene, so it outlives the destroyed component and
    // can show whether its handlers are still there.
    SignalBus bus;
    bus.DeclareSignal<StartGameSignal>();
    bus.DeclareSignal<ScoreSignal>();
    std::vector<std::string> seen;
    Forgetful* goner = nullptr;
    for (const char* name : {"goner", "stayer"}) {
        auto& f = GameObject::Create(name).AddComponent<Forgetful>();
        f.bus = &bus;
        f.seen = &seen;
        if (!goner) goner = &f;
    }
    // Lets Start run on both components; before this step neither has subscribed.
    world.Step();
    Destroy(goner->gameObject());
    // Gives the destruction a frame to take effect before the signals are fired.
    world.Step();
    bus.Fire<StartGameSignal>();
    bus.Fire(ScoreSignal{3});
    EXPECT_EQ(seen, (std::vector<std::string>{"stayer start", "stayer again", "stayer 3"}));
    // The two left are the stayer's OnStart and OnStartAgain; with the goner's still present there
    // would be 4.
    EXPECT_EQ(bus.SubscriberCount<StartGameSignal>(), 2u);
}

TEST(SignalBus, UnsubscribeAllRemovesTheOwnerFromEverySignal) {
    SignalBus bus;
    bus.DeclareSignal<StartGameSignal>();
    bus.DeclareSignal<ScoreSignal>();
    std::vector<std::string> seen;
    Listener a{&seen}, b{&seen};
    bus.Subscribe<StartGameSignal>(&a, &Listener::OnStart);
    // The same handler is subscribed a second time on purpose: one UnsubscribeAll has to clear the
    // duplicate too.
    bus.Subscribe<StartGameSignal>(&a, &Listener::OnStart);
    bus.Subscribe<ScoreSignal>(&a, &Listener::OnScore);
    bus.Subscribe<ScoreSignal>(&b, &Listener::OnScore);
    bus.UnsubscribeAll(&a);
    bus.Fire<StartGameSignal>();
    bus.Fire(ScoreSignal{2});
    // Only b's handler answers. It is the same method a had subscribed, so removal goes by the
    // owner's address and not by the method.
    EXPECT_EQ(seen, (std::vector<std::string>{"score 2"}));
}

TEST(SignalBus, AHandlerGivenALifetimeIsNeverCalledOnceItHasEnded) {
    SignalBus bus;
    bus.DeclareSignal<ScoreSignal>();
    std::vector<int> seen;
    {
        Lifetime scope;
        // No token is kept and nothing unsubscribes; the end of the enclosing block destroys the
        // scope, and that alone ends the subscription.
        bus.Subscribe<ScoreSignal>(scope.Token(), [&](const ScoreSignal& s) { seen.push_back(s.points); });
        bus.Fire(ScoreSignal{1});
        EXPECT_EQ(bus.SubscriberCount<ScoreSignal>(), 1u);
    }
    bus.Fire(ScoreSignal{2});
    EXPECT_EQ(seen, std::vector<int>{1});
    // The ended subscription is also gone from the count, not merely skipped when firing.
    EXPECT_EQ(bus.SubscriberCount<ScoreSignal>(), 0u);
}
