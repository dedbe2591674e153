/*
 * Checks when a coroutine that waits for a tween goes on. FadeThenCount records the faded value
 * once its await returns, so the list shows whether a task resumed and what it saw at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using engine::testing::FloatTween;
using engine::testing::HeadlessWorld;
using engine::testing::kQuarter;

namespace {

// Both references are used after the await, so the variables must outlive the task.
Task<> FadeThenCount(Tween fade, const float& alpha, std::vector<float>& seen) {
    co_await fade.AwaitCompletion();
    seen.push_back(alpha);
}

}  // namespace

class TweenAwaiting : public ::testing::Test {
protected:
    HeadlessWorld world;
    std::vector<float> seen;
};

TEST_F(TweenAwaiting, TaskResumesWhenTheTweenCompletes) {
    float alpha = 0;
    // The first frame reads the start, the second reaches 0.5 and the third 1.
    Task<> task = FadeThenCount(FloatTween(alpha, 1, 0.5f), alpha, seen);
    world.Step(kQuarter);
    world.Step(kQuarter);
    EXPECT_TRUE(seen.empty());
    world.Step(kQuarter);  // completes in this frame's tween phase
    EXPECT_EQ(seen, (std::vector<float>{1.0f}));
    EXPECT_TRUE(task.IsSucceeded());
}

TEST_F(TweenAwaiting, KilledOrFinishedTweensReleaseTheirAwaiters) {
    float alpha = 0;
    Tween fade = FloatTween(alpha, 1, 1);
    Task<> killed = FadeThenCount(fade, alpha, seen);
    world.Step(kQuarter);
    // The waiter resumes inside this call, without another frame.
    fade.Kill();
    EXPECT_TRUE(killed.IsSucceeded());
    Task<> late = FadeThenCount(fade, alpha, seen);  // already over: goes on at once
    EXPECT_TRUE(late.IsSucceeded());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TweenAwaiting, AwaitingTaskOfAnUnloadedSceneNeverResumes) {
    world.LoadScene("A", [](Scene&) {});
    float alpha = 0;
    // The application owns the fade, so it runs to its end after A is unloaded; only the task goes
    // with the scene.
    Tween fade = FloatTween(alpha, 1, 1).SetOwner(world.engine().applicationLifetime());
    Task<> task = FadeThenCount(fade, alpha, seen);  // owned by scene A
    world.LoadScene("B", [](Scene&) {});
    world.StepSeconds(2, kQuarter);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(task.IsSucceeded());
}
