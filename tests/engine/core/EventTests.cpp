#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/core/SubscriberList.h"
#include "engine/testing/HeadlessWorld.h"

using engine::Event;

namespace {
struct Listener {
    std::vector<int>* seen;
    int id;
    // Owner and argument share one number: id 2 called with 5 gives 205, while Twice gives 210, so
    // the two methods stay distinguishable.
    void On(int v) { seen->push_back(id * 100 + v); }
    void Twice(int v) { seen->push_back(id * 100 + 2 * v); }
};
}  // namespace

TEST(Event, CallsInSubscriptionOrderAndUnsubscribesByOwnerOrToken) {
    std::vector<int> seen;
    Event<int> ev;
    Listener a{&seen, 1}, b{&seen, 2};
    ev.Subscribe(&a, &Listener::On);
    auto token = ev.Subscribe([&](int v) { seen.push_back(v); });
    ev.Subscribe(&b, &Listener::On);
    ev.Invoke(7);
    EXPECT_EQ(seen, (std::vector<int>{107, 7, 207}));
    seen.clear();
    ev.Unsubscribe(&a, &Listener::On);
    ev.Unsubscribe(token);
    ev.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{201}));
}

TEST(Event, HandlersMayChangeTheListDuringARaise) {
    Event<> ev;
    std::vector<int> seen;
    // Declared ahead so the lambda can capture it by reference; it gets its value when Subscribe
    // returns, before the first raise reads it.
    engine::EventToken self;
    self = ev.Subscribe([&] {
        seen.push_back(1);
        ev.Unsubscribe(self);
        ev.Subscribe([&] { seen.push_back(3); });
    });
    ev.Subscribe([&] { seen.push_back(2); });
    ev.Invoke();  // snapshot: the new handler waits for the next raise
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    seen.clear();
    ev.Invoke();
    EXPECT_EQ(seen, (std::vector<int>{2, 3}));
}

TEST(Event, RaisingWithNoHandlersDoesNothing) {
    Event<int> ev;
    ev.Invoke(1);
    EXPECT_TRUE(ev.Empty());
}

TEST(Event, UnsubscribeAllRemovesEverySubscriptionOfTheOwner) {
    std::vector<int> seen;
    Event<int> ev;
    Listener a{&seen, 1}, b{&seen, 2};
    ev.Subscribe(&a, &Listener::On);
    ev.Subscribe(&b, &Listener::On);
    ev.Subscribe(&a, &Listener::Twice);
    // A repeat of the first subscription: removal by owner has to take duplicates as well as
    // different methods.
    ev.Subscribe(&a, &Listener::On);
    ev.UnsubscribeAll(&a);
    ev.Invoke(5);
    EXPECT_EQ(seen, (std::vector<int>{205}));
    EXPECT_EQ(ev.Count(), 1u);
}

namespace {
// Subscribes twice by member and once by callable in Start, and never unsubscribes.
struct Forgetful : engine::Component {
    Event<int>* event = nullptr;
    std::vector<std::string>* seen = nullptr;
    void Start() override {
        event->Subscribe(this, &Forgetful::First);
        event->Subscribe(this, &Forgetful::Second);
        // Passing *this names the owner; the lambda holds a raw pointer that would dangle if the
        // subscription outlived the component.
        event->Subscribe(*this, [this](int v) { Record("callable", v); });
    }
    void First(int v) { Record("first", v); }
    void Second(int v) { Record("second", v); }
    void Record(const char* what, int v) {
        seen->push_back(gameObject().name() + " " + what + " " + std::to_string(v));
    }
};
}  // namespace

TEST(Event, SubscriptionsOfADestroyedComponentEndWithIt) {
    engine::testing::HeadlessWorld world;
    world.LoadScene("A", [](engine::Scene&) {});
    Event<int> ev;
    std::vector<std::string> seen;
    Forgetful* goner = nullptr;
    for (const char* name : {"goner", "stayer"}) {
        auto& f = engine::GameObject::Create(name).AddComponent<Forgetful>();
        f.event = &ev;
        f.seen = &seen;
        if (!goner) goner = &f;
    }
    // Start subscribes during this step, so event and seen must be set before it. Two components
    // with three subscriptions each give 6.
    world.Step();
    ASSERT_EQ(ev.Count(), 6u);

    engine::Destroy(goner->gameObject());
    world.Step();
    ev.Invoke(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"stayer first 1", "stayer second 1", "stayer callable 1"}));
    EXPECT_EQ(ev.Count(), 3u);
}

// What a test's own scope subscribes ends with it, even when the event raises on afterwards
// (a world tearing down after a failed ASSERT returned from the test).
TEST(Event, ACallableGivenALifetimeIsNeverCalledOnceItHasEnded) {
    Event<int> ev;
    std::vector<int> seen;
    {
        engine::Lifetime scope;
        ev.Subscribe(scope.Token(), [&](int v) { seen.push_back(v); });
        ev.Subscribe(scope.Token(), [&](int) { scope.End(); });  // ends the next ones of this raise too
        ev.Subscribe(scope.Token(), [&](int v) { seen.push_back(-v); });
        ev.Subscribe([&](int v) { seen.push_back(100 + v); });
        ev.Invoke(1);
        EXPECT_EQ(ev.Count(), 1u);
    }
    ev.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 101, 102}));
}

namespace {
// A scene object made and destroyed in place, so that the next one takes its address.
struct Tenant : engine::Object {
    std::vector<std::string>* seen;
    Tenant(std::string name, std::vector<std::string>* log) : engine::Object(std::move(name)), seen(log) {}
    void On(int v) { seen->push_back(name() + " " + std::to_string(v)); }
};
}  // namespace

// An object made where a destroyed one was is another owner: it takes over none of the
// destroyed one's subscriptions, and removing its own removes its own.
TEST(Event, AnOwnerAtADestroyedOwnersAddressIsAnotherOwner) {
    std::vector<std::string> seen;
    Event<int> ev, other;
    alignas(Tenant) std::byte room[sizeof(Tenant)];

    auto* first = new (room) Tenant("first", &seen);
    ev.Subscribe(first, &Tenant::On);
    other.Subscribe(first, &Tenant::On);
    other.Subscribe(*first, [&](int v) { seen.push_back("first's callable " + std::to_string(v)); });
    first->~Tenant();

    auto* second = new (room) Tenant("second", &seen);
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    ev.Subscribe(second, &Tenant::On);
    ev.Invoke(1);
    other.Invoke(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"second 1"}));
    EXPECT_EQ(other.Count(), 0u);

    ev.Unsubscribe(second, &Tenant::On);
    ev.Invoke(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"second 1"}));
    second->~Tenant();
}

// The list itself: two owners at one address with lifetimes of their own (an object and
// its first member, or an object and the one made where it was) are told apart.
TEST(Event, OwnersAtOneAddressAreToldApartByTheirLifetimes) {
    std::vector<int> seen;
    engine::detail::SubscriberList<int> list;
    int address = 0;
    engine::Lifetime older, newer;
    const engine::detail::OwnerId a{&address, older.Token()}, b{&address, newer.Token()};
    list.Add(a, {}, older.Token(), [&](int v) { seen.push_back(v); });
    list.Add(b, {}, newer.Token(), [&](int v) { seen.push_back(10 * v); });

    list.RemoveOwner(b);
    list.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    list.RemoveMethod(b, {});  // nothing of b's is left, and a's stays
    list.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}
