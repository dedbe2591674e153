#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"

using engine::Task;
using engine::TaskCompletionSource;
using engine::testing::HeadlessWorld;

namespace {

Task<int> Immediate(int v) { co_return v * 2; }

Task<int> SumOfImmediates() {
    int a = co_await Immediate(1);
    int b = co_await Immediate(2);
    co_return a + b;
}

Task<> CountFrames(std::vector<int64_t>& seen, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame();
        seen.push_back(engine::Time::frameCount());
    }
}

}  // namespace

TEST(Task, TaskOverCompletedWorkFinishesInsideTheCall) {
    Task<int> t = SumOfImmediates();
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.GetResult(), 6);
}

TEST(Task, NextFrameResumesOncePerLaterFrame) {
    HeadlessWorld world;
    std::vector<int64_t> seen;
    int64_t start = engine::Time::frameCount();
    Task<> t = CountFrames(seen, 3);
    EXPECT_TRUE(seen.empty());
    world.StepFrames(5);
    EXPECT_EQ(seen, (std::vector<int64_t>{start + 1, start + 2, start + 3}));
    EXPECT_TRUE(t.IsCompleted());
}
