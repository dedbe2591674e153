/*
 * Builds tween sequences, steps a headless world in quarter seconds and checks the values and
 * callbacks that come out. A sequence runs nothing while it is being built: its first update is
 * time 0, so tests take one step to start it and then advance by the time they want. Tests that
 * check when callbacks run call StartClock before that first step, so that Record can note names
 * with the sequence's own time.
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

class Sequences : public ::testing::Test {
protected:
    // Sequence time of the current tween update: the first update is at 0.
    double Now() const { return Time::time() - _origin; }
    void StartClock() {
        _origin = Time::time() + kQuarter;  // the first Step is the sequence's time 0
    }
    std::function<void()> Record(std::string name) {
        // Keeps four characters of the time, so 0.5 becomes 0.50; two decimals fit for times below
        // 10 s.
        return [this, name] { calls.push_back(name + "@" + std::to_string(Now()).substr(0, 4)); };
    }

    HeadlessWorld world;
    std::vector<std::string> calls;
    double _origin = 0;
};

TEST_F(Sequences, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
    float a = 0, b = 0, c = 0, d = 0;
    StartClock();
    auto seq = Tweens::Sequence()
                   .Append(FloatTween(a, 1, 1))            // 0 .. 1
                   .Join(FloatTween(b, 1, 0.5f))           // 0 .. 0.5
                   .Append(FloatTween(c, 1, 1))            // 1 .. 2
                   .Insert(0.25f, FloatTween(d, 1, 0.5f))  // 0.25 .. 0.75
                   .InsertCallback(0.5f, Record("mid"))
                   .AppendCallback(Record("end"));
    // The two appended tweens give 1 + 1; the joined and inserted ones end before that and add
    // nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 2);
    struct Row {
        float a, b, c, d;
    };
    const Row expected[] = {
        {0, 0, 0, 0},         // 0
        {0.25f, 0.5f, 0, 0},  // 0.25
        {0.5f, 1, 0, 0.5f},   // 0.5
        {0.75f, 1, 0, 1},     // 0.75
        {1, 1, 0, 1},         // 1
        {1, 1, 0.25f, 1},     // 1.25
        {1, 1, 0.5f, 1},      // 1.5
        {1, 1, 0.75f, 1},     // 1.75
        {1, 1, 1, 1},         // 2
    };
    // Row k is checked after k + 1 steps, since the first step is time 0.
    for (size_t k = 0; k < std::size(expected); ++k) {
        SCOPED_TRACE(k * kQuarter);
        world.Step(kQuarter);
        EXPECT_FLOAT_EQ(a, expected[k].a);
        EXPECT_FLOAT_EQ(b, expected[k].b);
        EXPECT_FLOAT_EQ(c, expected[k].c);
        EXPECT_FLOAT_EQ(d, expected[k].d);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"mid@0.50", "end@2.00"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequences, AppendedTweenStartsFromWhereThePreviousOneEnded) {
    auto& o = GameObject::Create("o");
    Tweens::Sequence()
        .Append(DOMoveX(o.transform(), 1, 1).SetEase(Ease::Linear))
        .Append(DOMoveX(o.transform(), 3, 1).SetEase(Ease::Linear));
    world.Step(kQuarter);
    world.StepSeconds(1.5, kQuarter);
    // The second tween reads its start when its turn comes: from 1 it is halfway to 3 at 1.5 s,
    // which is 2. Reading x = 0 at build time would give 1.5.
    EXPECT_FLOAT_EQ(o.transform().position().x, 2);
}

TEST_F(Sequences, IntervalsCallbacksAndJoinAfterAnInterval) {
    StartClock();
    float star1 = 0, star2 = 0;
    Tweens::Sequence()
        .AppendCallback(Record("head"))
        .AppendInterval(0.5f)
        .Join(FloatTween(star1, 1, 1).OnComplete(Record("star1")))  // starts with the interval
        .AppendInterval(0.5f)                                       // after the longer of the two
        .Join(FloatTween(star2, 1, 0.25f).OnComplete(Record("star2")))
        .AppendCallback(Record("tail"))
        .PrependInterval(0.25f);
    EXPECT_TRUE(calls.empty());  // nothing runs inside the building calls
    world.StepSeconds(3, kQuarter);
    // Before the prepend, star1 ends at 1, the second interval runs from 1 to 1.5 with star2
    // ending at 1.25, and tail follows at 1.5. The prepended 0.25 then moves all of them, head
    // included.
    EXPECT_EQ(calls, (std::vector<std::string>{"head@0.25", "star1@1.25", "star2@1.50", "tail@1.75"}));
}

TEST_F(Sequences, HeadCallbacksRunAtTheFirstUpdate) {
    float v = 0;
    Tweens::Sequence().AppendCallback(Record("head")).Append(FloatTween(v, 1, 1));
    EXPECT_TRUE(calls.empty());
    world.Step(kQuarter);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Sequences, LoopsRestartReplayingCallbacksAndRewindingTweens) {
    float v = 0;
    std::vector<float> atHead;
    int ends = 0, completes = 0;
    auto seq = Tweens::Sequence()
                   .AppendCallback([&] { atHead.push_back(v); })
                   .AppendInterval(0.5f)
                   .Append(FloatTween(v, 1, 0.5f))
                   .AppendCallback([&] { ++ends; })
                   .SetLoops(3)
                   .OnComplete([&] { ++completes; });
    world.Step(kQuarter);
    world.StepSeconds(1.25, kQuarter);  // a quarter into the second loop: v is rewound
    EXPECT_EQ(v, 0.0f);
    // Goes on to 3.25 s, past the end of three loops of 1 s.
    world.StepSeconds(2, kQuarter);
    // The tween is rewound before the head callback runs, or later loops would record 1.
    EXPECT_EQ(atHead, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequences, EndlessLoopKeepsGoingUntilCompleted) {
    auto& o = GameObject::Create("o");
    int heads = 0;
    bool done = false;
    auto seq = Tweens::Sequence()
                   .AppendCallback([&] { ++heads; })
                   .Append(DOScale(o.transform(), 0.5f, 0.5f).SetEase(Ease::Linear))
                   .Append(DOScale(o.transform(), 1.0f, 0.5f).SetEase(Ease::Linear))
                   .SetLoops(-1)
                   .SetLink(o)
                   .OnComplete([&] { done = true; });
    world.Step(kQuarter);
    world.StepSeconds(100.25, kQuarter);
    // The head runs at 0, 1 and so on up to 100 s, which makes 101.
    EXPECT_EQ(heads, 101);
    // A quarter second into the first tween is halfway from 1 to 0.5.
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 0.75f);
    // An endless loop has no last cycle, so Complete finishes the current one: the scale ends at
    // 1, where the second tween leaves it.
    seq.Complete();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1);
}

TEST_F(Sequences, NestedSequencesPlayInsideTheirParent) {
    float fov = 60;
    StartClock();
    // Counts as one piece of 1 s in the parent, which puts the last callback at 1.00.
    auto scaleAndBack =
        Tweens::Sequence().Append(FloatTween(fov, 70, 0.5f)).Append(FloatTween(fov, 60, 0.5f));
    Tweens::Sequence().AppendCallback(Record("off")).Append(scaleAndBack).AppendCallback(Record("on"));
    world.Step(kQuarter);
    world.StepSeconds(0.5, kQuarter);
    EXPECT_FLOAT_EQ(fov, 70);
    world.StepSeconds(0.25, kQuarter);
    // 0.75 s is halfway along the way back from 70 to 60.
    EXPECT_FLOAT_EQ(fov, 65);
    world.StepSeconds(0.5, kQuarter);
    EXPECT_FLOAT_EQ(fov, 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"off@0.00", "on@1.00"}));
}

TEST_F(Sequences, KillingASequenceKillsItsTweens) {
    float v = 0;
    std::vector<std::string> kills;
    auto child = FloatTween(v, 1, 1).OnKill([&] { kills.push_back("child"); });
    auto seq = Tweens::Sequence().Append(child).OnKill([&] { kills.push_back("seq"); });
    world.Step(kQuarter);
    world.Step(kQuarter);
    child.Kill();  // a nested tween is driven by its sequence only
    EXPECT_TRUE(child.IsActive());
    seq.Kill();
    // The child's callback comes before that of the sequence holding it.
    EXPECT_EQ(kills, (std::vector<std::string>{"child", "seq"}));
    EXPECT_FALSE(child.IsActive());
    world.Step(kQuarter);
    // The two steps before the kill were time 0 and 0.25 s; v stays where the second left it.
    EXPECT_FLOAT_EQ(v, 0.25f);
}

TEST_F(Sequences, OnlyFreshTweensCanBeAdded) {
    float v = 0, w = 0;
    auto running = FloatTween(v, 1, 1);
    world.Step(kQuarter);
    // The running tween has already been updated, so it is refused with a warning. The one on w
    // then starts at 0, which keeps the duration at 1.
    auto seq = Tweens::Sequence().Append(running).Append(FloatTween(w, 1, 1));
    // A sequence cannot hold itself, which gives the second warning.
    seq.Append(seq);
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 2u);
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
    world.Step(kQuarter);
    world.Step(kQuarter);
    EXPECT_FLOAT_EQ(v, 0.5f);         // still plays on its own
    seq.Append(FloatTween(w, 1, 1));  // locked once started
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 3u);
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
}
