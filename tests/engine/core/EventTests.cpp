#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

using engine::Event;

namespace {
struct Listener {
    std::vector<int>* seen;
    int id;
    void On(int v) { seen->push_back(id * 100 + v); }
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
