/*
 * Pins down the timing of tweens, the order of their callbacks and the behaviour of their handles.
 * A tween reads its start value at its first update, after the start pass, and later frames
 * advance it, so most tests step one frame before the time they measure. Quarter-second frames and
 * linear eases keep the expected values to simple fractions. Once a tween is over, its handle
 * reads inactive and calls on it do nothing, even when a new tween has taken the slot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using engine::testing::FloatTween;
using engine::testing::HeadlessWorld;
using engine::testing::kQuarter;

namespace {

// Moves its object to x = 5 on its first frame.
struct PlaceOnStart : Component {
    void Start() override { transform().SetPosition({5, 0, 0}); }
};

// Builds a placed object and tweens it from inside Update, all in one frame.
struct SpawnAndTween : Component {
    // Doubles as the flag that keeps later Updates from spawning again.
    Transform* spawned = nullptr;
    void Update() override {
        if (spawned) return;
        auto& o = GameObject::Create("spawned");
        o.AddComponent<PlaceOnStart>();
        spawned = &o.transform();
        // Start has not run yet, so the object is not at x = 5 at this point; the tween must not
        // take its start value here.
        DOMoveX(*spawned, 10, 1).SetEase(Ease::Linear);
    }
};

// A faded panel: hidden at once on its first frame.
struct Panel : Component {
    float alpha = 1;
    bool completed = false;
    void Start() override {
        // With a duration of 0 the first update is also the last: it writes 0 and completes.
        Tweens::To(
            *this, [](Panel& p) { return p.alpha; }, [](Panel& p, float a) { p.alpha = a; }, 0.0f, 0.0f)
            .OnComplete([this] { completed = true; });
    }
};

// Creates a panel in LateUpdate, so its Start runs in the start pass just before render.
struct SpawnPanelLate : Component {
    Panel* panel = nullptr;
    void LateUpdate() override {
        if (!panel) panel = &GameObject::Create("panel").AddComponent<Panel>();
    }
};

}  // namespace

class Tweening : public ::testing::Test {
protected:
    HeadlessWorld world;
};

TEST_F(Tweening, StartValuesAreReadAtTheFirstUpdateNotWhenBuilt) {
    auto& o = GameObject::Create("o");
    float seen = -1;
    DOMoveX(o.transform(), 10, 1).SetEase(Ease::Linear).OnUpdate([&] { seen = o.transform().position().x; });
    EXPECT_EQ(seen, -1);  // nothing runs inside the call
    o.transform().SetPosition({2, 0, 0});
    world.Step(kQuarter);  // first update: start value 2, no time yet
    EXPECT_FLOAT_EQ(seen, 2);
    world.StepSeconds(0.5, kQuarter);
    // Halfway from 2 to 10. A start value read when the tween was built would give 5.
    EXPECT_FLOAT_EQ(o.transform().position().x, 6);
}

TEST_F(Tweening, ObjectMadeAndTweenedInOneFrameHasRunStartFirst) {
    auto& spawner = GameObject::Create("spawner").AddComponent<SpawnAndTween>();
    world.Step(kQuarter);  // Update spawns; start pass; the tween reads x = 5
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_FLOAT_EQ(spawner.spawned->position().x, 5);
    world.StepSeconds(0.5, kQuarter);
    // Halfway from 5 to 10; a start at 0 would give 5 here.
    EXPECT_FLOAT_EQ(spawner.spawned->position().x, 7.5f);
}

TEST_F(Tweening, ZeroDurationFadeMadeInStartIsAppliedBeforeTheFirstRender) {
    auto& spawner = GameObject::Create("spawner").AddComponent<SpawnPanelLate>();
    std::vector<float> rendered;
    // Samples alpha where a render would show it. Frames without a panel add nothing, so the size
    // check below also proves that the panel was made in this frame.
    world.engine().AddHook(FramePhase::Render, [&] {
        if (spawner.panel) rendered.push_back(spawner.panel->alpha);
    });
    world.Step();
    ASSERT_EQ(rendered.size(), 1u);  // the panel was made in this very frame
    EXPECT_EQ(rendered[0], 0.0f);
    EXPECT_TRUE(spawner.panel->completed);
}

TEST_F(Tweening, DefaultEaseIsOutQuad) {
    float v = 0;
    auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    world.Step(kQuarter);
    world.StepSeconds(0.5, kQuarter);
    // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear ease would give 0.5.
    EXPECT_FLOAT_EQ(v, 0.75f);
    EXPECT_TRUE(t.IsActive());
    world.StepSeconds(0.5, kQuarter);
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, DelayHoldsTheStartAndTheStartValue) {
    float v = 0;
    FloatTween(v, 1, 1).SetDelay(0.5f);
    world.Step(kQuarter);
    world.Step(kQuarter);
    v = 0.5f;  // changed during the delay: the tween starts from here
    // At 0.5 s the delay is used up and the start is read as 0.5. Half a second later the tween is
    // midway from 0.5 to 1, at 0.75.
    world.Step(kQuarter);
    world.StepSeconds(0.5, kQuarter);
    EXPECT_FLOAT_EQ(v, 0.75f);
}

TEST(TweenCases, LoopsRestartYoyoAndEndless) {
    struct Case {
        int loops;
        LoopType type;
        double at;
        float expected;
        bool active;
    };
    // Each loop takes one second. At 1.25 the second loop is a quarter done: Restart gives 0.25,
    // while Yoyo runs backwards and gives 0.75. Two Yoyo loops end where they began, at 0. With -1
    // the tween stays active, and 101.25 again falls in a backward loop.
    const Case cases[] = {
        {3, LoopType::Restart, 1.25, 0.25f, true},    {3, LoopType::Restart, 3.0, 1.0f, false},
        {3, LoopType::Yoyo, 1.25, 0.75f, true},       {2, LoopType::Yoyo, 2.0, 0.0f, false},
        {-1, LoopType::Restart, 100.25, 0.25f, true}, {-1, LoopType::Yoyo, 101.25, 0.75f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        HeadlessWorld w;
        float v = 0;
        int completed = 0;
        auto t = FloatTween(v, 1, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
        w.Step(kQuarter);
        w.StepSeconds(c.at, kQuarter);
        EXPECT_FLOAT_EQ(v, c.expected);
        EXPECT_EQ(t.IsActive(), c.active);
        // Completion is reported once for the whole run, not once per loop.
        EXPECT_EQ(completed, c.active ? 0 : 1);
    }
}

TEST_F(Tweening, UnscaledTweensRunWhileTimeIsStopped) {
    float scaled = 0, unscaled = 0;
    FloatTween(scaled, 1, 1);
    FloatTween(unscaled, 1, 1).SetUpdate(true);
    world.Step(kQuarter);
    // Set after the start frame, so both tweens have read their start values by now.
    Time::SetTimeScale(0);
    world.StepSeconds(0.5, kQuarter);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Time::SetTimeScale(0.5f);
    world.StepSeconds(0.5, kQuarter);
    // Half a second at half speed adds 0.25 here, while the unscaled tween has had its full
    // second.
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST(TweenCases, KillCompleteAndCallbacks) {
    struct Case {
        const char* name;
        void (*act)(Tween&);
        float value;
        std::vector<std::string> calls;
    };
    // A plain Kill freezes the value at the halfway point and skips complete. The other three end
    // at 1 and report complete before kill.
    const Case cases[] = {
        {"Kill", [](Tween& t) { t.Kill(); }, 0.5f, {"kill"}},
        {"Kill(true)", [](Tween& t) { t.Kill(true); }, 1.0f, {"complete", "kill"}},
        {"Complete", [](Tween& t) { t.Complete(); }, 1.0f, {"complete", "kill"}},
        {"runs out", [](Tween&) {}, 1.0f, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWorld w;
        float v = 0;
        std::vector<std::string> calls;
        auto t = FloatTween(v, 1, 1).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
            calls.push_back("kill");
        });
        w.Step(kQuarter);
        w.StepSeconds(0.5, kQuarter);
        c.act(t);
        // Goes past the natural end: the case that does nothing runs out here, and the others must
        // stay as act left them.
        w.StepSeconds(1, kQuarter);
        EXPECT_FLOAT_EQ(v, c.value);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(t.IsActive());
        t.Kill();  // a dead handle does nothing
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(Tweening, CompletingAPendingTweenReadsItsStartFirst) {
    auto& o = GameObject::Create("o");
    o.transform().SetPosition({3, 0, 0});
    float atStart = 0;
    auto t = DOMoveX(o.transform(), 1, 1).OnComplete([&] { atStart = o.transform().position().x; });
    // No frame has run yet. The whole tween is settled inside this call, and the end value is
    // written before the callback, so atStart records 1.
    t.Complete();
    EXPECT_FLOAT_EQ(atStart, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, PauseHoldsThePosition) {
    float v = 0;
    auto t = FloatTween(v, 1, 1);
    world.Step(kQuarter);
    world.Step(kQuarter);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    world.StepSeconds(0.5, kQuarter);
    EXPECT_FLOAT_EQ(v, 0.25f);
    t.Play();
    // Paused time does not count: 0.25 s before the pause and 0.5 s after it make 0.75.
    world.StepSeconds(0.5, kQuarter);
    EXPECT_FLOAT_EQ(v, 0.75f);
}

TEST_F(Tweening, StaleHandleNeverReachesTheTweenReusingItsSlot) {
    float a = 0, b = 0;
    auto old = FloatTween(a, 1, 0);
    world.Step(kQuarter);  // completes and frees its slot
    auto fresh = FloatTween(b, 1, 1);
    EXPECT_FALSE(old.IsActive());
    // If handles were matched by slot alone, these two calls would end fresh.
    old.Kill();
    old.Complete();
    EXPECT_TRUE(fresh.IsActive());
    world.Step(kQuarter);
    world.Step(kQuarter);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST(TweenCases, HandleFromAnEarlierEngineReadsInactive) {
    Tween old;
    {
        HeadlessWorld other;
        float v = 0;
        // The handle outlives its engine and must not be taken for a tween of the next one.
        old = FloatTween(v, 1, 1);
    }
    HeadlessWorld next;
    float w = 0;
    auto fresh = FloatTween(w, 1, 1);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old.IsActive());
}

TEST_F(Tweening, CallbacksMayKillMakeAndCompleteTweens) {
    float a = 0, b = 0, c = 0;
    Tween second, third;
    // Lasts far longer than the test, so only the Kill in the callback can end it.
    second = FloatTween(b, 1, 10);
    // Runs out in the second frame, so the callback kills, makes and completes tweens in the
    // middle of an update.
    FloatTween(a, 1, 0.25f).OnComplete([&] {
        second.Kill();
        third = FloatTween(c, 1, 0);  // settles before render, after a start pass
        // Writes 5 at once, after the outer tween's final 1, so the value stays.
        FloatTween(a, 5, 1).Complete();
    });
    world.Step(kQuarter);
    world.Step(kQuarter);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(a, 5.0f);
}
