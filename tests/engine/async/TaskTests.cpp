/*
 * Checks how coroutine tasks start, wait, finish, fail and get dropped. Small coroutines at the
 * top wait on frames, predicates or a completion source, and report through references to the
 * test's locals, so those locals have to outlive the frames. Nearly all tests build a
 * HeadlessWorld first, since engine waits need a running engine, and then move time on by hand
 * with Step, StepFrames or StepSeconds. The later tests end a scene, object, component or engine
 * while a task is suspended, and look at the flag its FrameProbe writes and at IsDropped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Owned.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"

using engine::Task;
using engine::TaskCompletionSource;
using engine::testing::HeadlessWorld;

namespace {

// Lives in a coroutine frame; its destructor shows the frame was freed.
struct FrameProbe {
    // Points at a flag in the test. The destructor writes through it whenever the frame goes, even
    // during engine shutdown, so the flag must be declared to outlive that moment.
    bool* freed;
    ~FrameProbe() { *freed = true; }
};

// Has no wait in it, so the task is already complete when the call returns. The doubling shows
// that the body ran: 1 gives 2 and 2 gives 4, hence the 6 expected of the sum.
Task<int> Immediate(int v) {
    co_return v * 2;
}

Task<int> SumOfImmediates() {
    int a = co_await Immediate(1);
    int b = co_await Immediate(2);
    co_return a + b;
}

// Writes to the caller's vector after each wait, so the vector must live until the last resume.
Task<> CountFrames(std::vector<int64_t>& seen, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame();
        seen.push_back(engine::Time::frameCount());
    }
}

// The predicate is never true, so after the first frame the task stays in WaitUntil and can end
// only by having its frame freed. If resumed ever becomes true, a dropped task has run on.
Task<> WaitForever(bool& resumed, bool& freed) {
    FrameProbe probe{&freed};
    co_await engine::NextFrame();
    co_await engine::WaitUntil([] { return false; });
    resumed = true;
}

// co_await binds tighter than +, so this adds 1 to the awaited result: a source set to 41 gives
// 42.
Task<int> AwaitSource(TaskCompletionSource<int>& source, bool& freed) {
    FrameProbe probe{&freed};
    co_return co_await source.task() + 1;
}

// The co_await makes this a coroutine even when suspendFirst is false, so the exception lands in
// the returned task and never reaches the caller directly. With true, the throw comes one frame
// later, out of a resume.
Task<int> Throws(bool suspendFirst) {
    if (suspendFirst) co_await engine::NextFrame();
    throw std::runtime_error("boom");
    co_return 0;
}

// Turns the outcome of the inner task into text, so a test can tell a rethrow at the await
// ("caught ...") from an await that simply went on ("nothing").
Task<std::string> CatchFrom(Task<int> inner) {
    try {
        co_await inner;
    } catch (const std::runtime_error& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "nothing";
}

}  // namespace

TEST(Task, TaskOverCompletedWorkFinishesInsideTheCall) {
    Task<int> t = SumOfImmediates();
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.GetResult(), 6);

    // No engine here: a frame wait has nothing to resume it, and says so.
    Task<> waits = []() -> Task<> { co_await engine::NextFrame(); }();
    // The failed wait throws inside the coroutine body, so the call itself returns normally and
    // the logic_error comes out of GetResult.
    ASSERT_TRUE(waits.IsFaulted());
    EXPECT_THROW(waits.GetResult(), std::logic_error);
}

TEST(Task, BodyRunsSynchronouslyUntilItsFirstSuspension) {
    HeadlessWorld world;
    int steps = 0;
    // The coroutine reaches steps through the closure, which therefore has to stay alive across
    // the suspension. Calling a temporary lambda with captures would leave the resumed body
    // reading a dead closure.
    auto body = [&]() -> Task<> {
        ++steps;
        co_await engine::NextFrame();
        ++steps;
    };
    Task<> t = body();
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(t.IsCompleted());
    world.Step();
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(t.IsCompleted());
}

TEST(Task, NextFrameResumesOncePerLaterFrame) {
    // Each resume re-awaits from inside the tasks phase, so this also shows that a wait
    // made during that phase is served the next frame, not in the same pass.
    HeadlessWorld world;
    std::vector<int64_t> seen;
    int64_t start = engine::Time::frameCount();
    Task<> t = CountFrames(seen, 3);
    EXPECT_TRUE(seen.empty());
    world.StepFrames(5);
    // Five frames are stepped but only three entries appear, because the loop ends after its third
    // wait. The first entry is start + 1: the frame in which the wait was made does not count.
    EXPECT_EQ(seen, (std::vector<int64_t>{start + 1, start + 2, start + 3}));
    EXPECT_TRUE(t.IsCompleted());
}

TEST(Task, RealTimeDelayRunsWhileTheGameClockIsStopped) {
    HeadlessWorld world;
    // These lambdas are called as temporaries, which works only because they capture nothing that
    // the body would need after its wait.
    Task<> real = []() -> Task<> { co_await engine::Delay(500); }();
    Task<> game = []() -> Task<> { co_await engine::DelaySeconds(0.5f); }();

    engine::Time::SetTimeScale(0);
    world.StepFrames(29);  // 29/60 s: just short of half a second
    EXPECT_FALSE(real.IsCompleted());
    // The 30th frame brings real time to 30/60 s, the 500 ms asked for, although the game clock
    // has not moved.
    world.Step();
    EXPECT_TRUE(real.IsCompleted());
    world.StepSeconds(2);
    EXPECT_FALSE(game.IsCompleted()) << "game-time waits stop with timeScale 0";

    engine::Time::SetTimeScale(2);
    world.StepFrames(14);  // 14 frames at double speed: 28/60 s of game time
    EXPECT_FALSE(game.IsCompleted());
    // The 15th frame at double speed makes 30/60 s of game time, which ends the wait of 0.5 s.
    // Nothing was gained before, since the scale was 0 from the first step on.
    world.Step();
    EXPECT_TRUE(game.IsCompleted());
}

TEST(Task, WaitUntilChecksEveryLaterFrameAndPassesOnAtOnceWhenTrue) {
    HeadlessWorld world;
    bool flag = true;
    int checks = 0;
    auto waiter = [&]() -> Task<> {
        co_await engine::WaitUntil([&] {
            ++checks;
            return flag;
        });
    };
    // With the flag already true, the check made at the await succeeds and the coroutine finishes
    // inside the call, with no frame stepped.
    EXPECT_TRUE(waiter().IsCompleted());

    flag = false;
    checks = 0;
    Task<> t = waiter();
    world.StepFrames(3);
    EXPECT_EQ(checks, 4);  // once at the await, then once per frame
    flag = true;
    world.Step();
    EXPECT_TRUE(t.IsCompleted());

    // The counter lives in the predicate and must keep its value between checks. The check at the
    // await makes n 1 and returns false; the one in the next frame makes it 2 and throws. That
    // exception comes out at the await and faults the task.
    Task<> failing = []() -> Task<> {
        co_await engine::WaitUntil([n = 0]() mutable -> bool {
            if (++n > 1) throw std::runtime_error("bad predicate");
            return false;
        });
    }();
    world.Step();
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.GetResult(), std::runtime_error);
}

TEST(Task, FixedUpdateWaitResumesAfterAFixedStepAndWaitsWhilePaused) {
    HeadlessWorld world;
    std::vector<double> resumedAt;
    // A named lambda: the frame reads its captures through the closure.
    auto body = [&]() -> Task<> {
        for (int i = 0; i < 2; ++i) {
            co_await engine::WaitForFixedUpdate();
            EXPECT_TRUE(engine::Time::inFixedTimeStep());
            resumedAt.push_back(engine::Time::fixedTime());
        }
    };
    Task<> t = body();
    engine::Time::SetTimeScale(0);
    // At time scale 0 no fixed step runs, so frames alone must not resume the wait.
    world.StepFrames(3);
    EXPECT_TRUE(resumedAt.empty());
    engine::Time::SetTimeScale(1);
    double before = engine::Time::fixedTime();
    // With fixed steps of 0.02 s, a frame of 0.05 s holds two of them and leaves 0.01 s over. The
    // second wait is made during the first step and has to be served by the second, in the same
    // frame.
    world.Step(0.05);  // two fixed steps in one frame: one resume each
    ASSERT_EQ(resumedAt.size(), 2u);
    EXPECT_NEAR(resumedAt[0], before + 0.02, 1e-9);
    EXPECT_NEAR(resumedAt[1], before + 0.04, 1e-9);
}

TEST(Task, SceneUnloadDropsItsSuspendedTasks) {
    // The flags outlive the world: the application-owned task is freed with it, and writes them then.
    bool resumed = false, freed = false;
    bool appResumed = false, appFreed = false;
    HeadlessWorld world;
    world.LoadScene("A", [](engine::Scene&) {});
    // Started with no explicit owner while scene A is loaded, so it belongs to that scene and goes
    // when B replaces it.
    Task<> owned = WaitForever(resumed, freed);

    // The task started inside the callback gets the application lifetime as its owner in place of
    // the scene.
    Task<> appOwned = engine::RunOwnedBy(world.engine().applicationLifetime(),
                                         [&] { return WaitForever(appResumed, appFreed); });

    // The first step passes the NextFrame wait, so by the time B is loaded both tasks sit in
    // WaitUntil.
    world.StepFrames(2);
    EXPECT_FALSE(freed);
    world.LoadScene("B", [](engine::Scene&) {});
    EXPECT_TRUE(freed) << "the frame goes with the scene";
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(owned.IsDropped());
    // Dropped is a state of its own: the handle stays usable, but the task does not count as
    // completed.
    EXPECT_FALSE(owned.IsCompleted());
    EXPECT_FALSE(appFreed) << "application-owned work survives scene loads";
    EXPECT_FALSE(appOwned.IsDropped());
}

TEST(Task, DroppedTaskTakesItsAwaiterWithIt) {
    HeadlessWorld world;
    world.LoadScene("A", [](engine::Scene&) {});
    bool resumed = false, freed = false;
    Task<> child = WaitForever(resumed, freed);
    bool parentResumed = false;
    // The parent belongs to the application, so loading another scene does not end it by itself.
    // It is dropped only because the child it awaits can no longer finish.
    Task<> parent = engine::RunOwnedBy(world.engine().applicationLifetime(), [&]() {
        return [](Task<> c, bool& after) -> Task<> {
            co_await c;
            after = true;
        }(child, parentResumed);
    });
    world.LoadScene("B", [](engine::Scene&) {});
    EXPECT_TRUE(child.IsDropped());
    EXPECT_TRUE(parent.IsDropped()) << "it would otherwise wait forever";
    EXPECT_FALSE(parentResumed);
    // Neither the child nor the parent may leave an entry behind in the scheduler.
    EXPECT_EQ(world.engine().GetModule<engine::TaskScheduler>()->ParkedCount(), 0u);
}

TEST(Task, EngineShutdownDropsWhatStillWaits) {
    // Declared outside the inner block so that its own destruction cannot be what frees the
    // awaiting frame; only the end of the engine can.
    TaskCompletionSource<int> source;  // outlives the engine, never set
    bool freed = false;
    bool parentResumed = false;
    {
        HeadlessWorld world;
        Task<> parent = engine::RunOwnedBy(world.engine().applicationLifetime(), [&]() {
            return [](Task<int> c, bool& after) -> Task<> {
                co_await c;
                after = true;
            }(AwaitSource(source, freed), parentResumed);
        });
        // A second kind of wait for shutdown to clear: a delay of 100000 ms that one step cannot
        // bring to its end.
        Task<> waiting = engine::RunOwnedBy(world.engine().applicationLifetime(), [] {
            return []() -> Task<> { co_await engine::Delay(100000); }();
        });
        world.Step();
        EXPECT_FALSE(freed);
    }
    EXPECT_TRUE(freed);
    EXPECT_FALSE(parentResumed);
}

TEST(Task, TaskOwnedByAnObjectDiesWithIt) {
    HeadlessWorld world;
    world.LoadScene("A", [](engine::Scene&) {});
    auto& go = engine::GameObject::Create("Owner");
    bool resumed = false, freed = false;
    Task<> t = engine::RunOwnedBy(go, [&] { return WaitForever(resumed, freed); });
    world.Step();
    EXPECT_FALSE(freed);
    engine::Destroy(go);
    world.Step();  // destroyed in this frame's destroy phase, dropped by the next tasks phase
    world.Step();
    EXPECT_TRUE(freed);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(t.IsDropped());
}

TEST(Task, AwaitingATaskThatThrowsRethrowsAtTheAwait) {
    HeadlessWorld world;
    // Throws(false) has already failed before CatchFrom starts, so the await rethrows without
    // suspending and no step is needed.
    Task<std::string> sync = CatchFrom(Throws(false));
    ASSERT_TRUE(sync.IsCompleted());
    EXPECT_EQ(sync.GetResult(), "caught boom");

    Task<std::string> later = CatchFrom(Throws(true));
    EXPECT_FALSE(later.IsCompleted());
    // One step does both: it resumes Throws, which fails, and that carries on into CatchFrom,
    // which catches and completes.
    world.Step();
    EXPECT_EQ(later.GetResult(), "caught boom");
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u) << "an observed exception is not logged";
}

TEST(Task, ForgottenOrUnreadExceptionsBecomeErrorLines) {
    HeadlessWorld world;
    Throws(false).Forget();
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "Unobserved task exception: boom"));
    // The log is cleared between the parts, otherwise the line from the first one would satisfy
    // the check of the second.
    world.log().Clear();

    Throws(true).Forget();
    // Forget has nothing to report yet, as the task is still waiting. The line appears in the step
    // in which it throws.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
    world.Step();
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "Unobserved task exception: boom"));
    world.log().Clear();

    { Task<int> unread = Throws(false); }
    // The handle went out of scope with its exception unread, and that alone writes the one line.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1u);
}

TEST(Task, CompletionSourceResumesItsAwaiterInsideSetResult) {
    HeadlessWorld world;
    TaskCompletionSource<int> source;
    bool freed = false;
    Task<int> t = AwaitSource(source, freed);
    EXPECT_FALSE(t.IsCompleted());
    source.SetResult(41);
    EXPECT_TRUE(t.IsCompleted());
    // The frame is freed as soon as the coroutine completes, although t still holds the result.
    EXPECT_TRUE(freed);
    EXPECT_EQ(t.GetResult(), 42);
    // Once a result is set, the Try form reports false while the plain setters throw. The result
    // that t received stays 42.
    EXPECT_FALSE(source.TrySetResult(1));
    EXPECT_THROW(source.SetResult(1), std::logic_error);
    EXPECT_THROW(source.SetException(std::make_exception_ptr(std::runtime_error("late"))), std::logic_error);
}

TEST(Task, CompletionSourceExceptionsReachTheAwaiter) {
    HeadlessWorld world;
    TaskCompletionSource<int> source;
    Task<std::string> t = CatchFrom(source.task());
    EXPECT_TRUE(source.TrySetException(std::make_exception_ptr(std::runtime_error("offline"))));
    EXPECT_EQ(t.GetResult(), "caught offline");
}

TEST(Task, CompletionSourceAllowsOneAwaiterAtATime) {
    HeadlessWorld world;
    TaskCompletionSource<> source;
    Task<> first = [](Task<> s) -> Task<> { co_await s; }(source.task());
    // The first awaiter is already registered, so this await throws inside the second coroutine
    // and faults it. The first is left undisturbed and still gets the result below.
    Task<> second = [](Task<> s) -> Task<> { co_await s; }(source.task());
    ASSERT_TRUE(second.IsFaulted());
    EXPECT_THROW(second.GetResult(), std::logic_error);
    source.SetResult();
    EXPECT_TRUE(first.IsSucceeded());
}

TEST(Task, CompletionSourceLeftUnsetOrOutlivedByTheOwner) {
    HeadlessWorld world;
    world.LoadScene("A", [](engine::Scene&) {});
    // Destroyed unset: the awaiter would wait forever, so it is dropped.
    bool freed = false;
    // Declared outside the block so that the handle can be asked after the source is gone.
    Task<int> t;
    {
        TaskCompletionSource<int> source;
        t = AwaitSource(source, freed);
    }
    EXPECT_TRUE(freed);
    EXPECT_TRUE(t.IsDropped());

    // Owner ended before the callback came: the awaiter is freed with the scene and the
    // late result resumes nothing.
    TaskCompletionSource<int> late;
    bool lateFreed = false;
    Task<int> pending = AwaitSource(late, lateFreed);
    world.LoadScene("B", [](engine::Scene&) {});
    EXPECT_TRUE(lateFreed);
    // The source itself was still unset, so setting it succeeds even though its awaiter no longer
    // exists.
    EXPECT_TRUE(late.TrySetResult(1));
    EXPECT_TRUE(pending.IsDropped());
}

namespace {
// A component whose own coroutines wait in game time and then touch the component.
struct Waiter : engine::Component {
    int resumed = 0;
    // The resumed body writes through this, so a resume after the component is gone would touch
    // freed memory. That is why the task has to end with the component.
    Task<> WaitThenCount(bool& freed) {
        FrameProbe probe{&freed};
        co_await engine::DelaySeconds(1);
        ++resumed;
    }
    // Touches nothing of the component after its wait, so it may outlive it.
    Task<> WaitThenSet(bool& done) {
        co_await engine::DelaySeconds(1);
        done = true;
    }
};

// Not a member, but the component is its first parameter: it goes with the component too.
Task<> CountOn(Waiter& waiter, bool& freed) {
    FrameProbe probe{&freed};
    co_await engine::DelaySeconds(1);
    ++waiter.resumed;
}
}  // namespace

TEST(Task, AComponentsOwnTaskEndsWithTheComponent) {
    struct Case {
        const char* name;
        Task<> (*start)(Waiter&, bool& freed);
        bool destroyObject;  // else the component alone
    };
    const Case cases[] = {
        {"member, object destroyed", [](Waiter& w, bool& f) { return w.WaitThenCount(f); }, true},
        {"member, component destroyed", [](Waiter& w, bool& f) { return w.WaitThenCount(f); }, false},
        {"first parameter", [](Waiter& w, bool& f) { return CountOn(w, f); }, true},
        // Started inside another object's scope, it still belongs to the component.
        {"nested in a scope",
         [](Waiter& w, bool& f) {
             // The scene stays loaded throughout, so only the end of the component can drop these.
             // The probe sits in the inner WaitThenCount, while the returned task is the outer
             // coroutine awaiting it; both have to go.
             return engine::RunOwnedBy(w.gameObject().scene()->lifetime(), [&] {
                 return [](Waiter& waiter, bool& freed) -> Task<> { co_await waiter.WaitThenCount(freed); }(
                                                            w, f);
             });
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessWorld world;
        world.LoadScene("A", [](engine::Scene&) {});
        auto& waiter = engine::GameObject::Create("Waiter").AddComponent<Waiter>();
        bool freed = false;
        Task<> task = c.start(waiter, freed);
        // Leaves the task in the middle of its wait of one second when the destruction comes.
        world.Step();
        if (c.destroyObject) {
            engine::Destroy(waiter.gameObject());
        } else {
            engine::Destroy(waiter);
        }
        world.StepSeconds(2);  // under ASan a resume here would be a use after free
        EXPECT_TRUE(freed);
        EXPECT_TRUE(task.IsDropped());
    }
}

TEST(Task, RunOwnedByLetsAComponentsTaskOutliveIt) {
    HeadlessWorld world;
    engine::Scene& scene = world.LoadScene("A", [](engine::Scene&) {});
    auto& waiter = engine::GameObject::Create("Waiter").AddComponent<Waiter>();
    bool done = false;
    // WaitThenSet is called straight from the callback, so the scene becomes its owner although it
    // is a member of the component. In the nested case above, the member was called from inside
    // another coroutine and stayed with its component.
    Task<> task = engine::RunOwnedBy(scene, [&] { return waiter.WaitThenSet(done); });
    world.Step();
    engine::Destroy(waiter.gameObject());
    world.StepSeconds(2);
    EXPECT_TRUE(done);
    EXPECT_TRUE(task.IsSucceeded());
}
