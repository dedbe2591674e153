/*
 * Checks coroutines that a component starts and the engine resumes frame by frame. Capturer holds
 * the routines and writes a line to its log at each step, so the tests read order and timing from
 * the log; a probe in the coroutine frame tells whether the frame was freed. The fixture starts
 * with the game clock stopped, and a test that needs timed waits or fixed steps sets the time
 * scale to 1. The later tests end routines by stopping, deactivation, destruction and an
 * exception.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"

using engine::Coroutine;
using engine::Routine;
using engine::testing::HeadlessWorld;

namespace {

// Sits in a coroutine frame as a local. Its destructor runs when the body ends or when the
// suspended frame is destroyed, so the flag shows that nothing leaked. The flag must outlive the
// frame.
struct FrameProbe {
    bool* freed;
    ~FrameProbe() { *freed = true; }
};

// A capture-like component: a first step at once, a timed wait, a completion.
class Capturer : public engine::Component {
public:
    std::vector<std::string> log;
    bool frameFreed = false;

    Routine Capture(float delay) {
        FrameProbe probe{&frameFreed};
        log.push_back("start");
        co_await engine::WaitForSeconds(delay);
        log.push_back("complete");
    }
    // Has no end of its own: it runs until it is stopped or its component or object ends it.
    Routine Ticks() {
        for (;;) {
            co_await engine::NextFrame();
            log.push_back("tick " + std::to_string(engine::Time::frameCount()));
        }
    }
    Routine AfterPhysics() {
        co_await engine::WaitForFixedUpdate();
        log.push_back("after step");
    }
    // The wait comes first so that the exception is thrown while the engine steps and not inside
    // StartCoroutine.
    Routine Failing() {
        co_await engine::NextFrame();
        throw std::runtime_error("routine broke");
    }
    // Off unless a test asks for it, because the other tests compare the whole log.
    void FixedUpdate() override {
        if (recordFixedSteps) log.push_back("fixed");
    }
    bool recordFixedSteps = false;
};

struct RoutineWorld : ::testing::Test {
    HeadlessWorld world;
    Capturer* capturer = nullptr;
    engine::GameObject* hero = nullptr;

    void SetUp() override {
        // The scene owns both objects; the fixture keeps plain pointers, which are good until a
        // test destroys them.
        world.LoadScene("Game", [this](engine::Scene& scene) {
            hero = &scene.CreateGameObject("Hero");
            capturer = &hero->AddComponent<Capturer>();
        });
        engine::Time::SetTimeScale(0);  // no fixed steps unless a test wants them
    }
};

}  // namespace

TEST_F(RoutineWorld, FirstStepRunsAtOnceAndTheWaitCountsGameTime) {
    Coroutine c = capturer->StartCoroutine(capturer->Capture(1.0f));
    EXPECT_EQ(capturer->log, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(c.IsRunning());
    world.StepSeconds(3);  // paused: the game clock does not move
    EXPECT_EQ(capturer->log.size(), 1u);

    engine::Time::SetTimeScale(1);
    // At 60 frames a second 59 frames make 0.983 s, just short of the delay. The next one
    // completes the second.
    world.StepFrames(59);
    EXPECT_EQ(capturer->log.size(), 1u);
    world.Step();
    EXPECT_EQ(capturer->log, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(c.IsRunning());
    EXPECT_TRUE(capturer->frameFreed);
}

TEST_F(RoutineWorld, StoppedRoutineIsAbandonedWhileWaiting) {
    Coroutine c = capturer->StartCoroutine(capturer->Capture(0.1f));
    capturer->StopCoroutine(c);
    EXPECT_FALSE(c.IsRunning());
    EXPECT_TRUE(c) << "the handle stays set after a stop";
    engine::Time::SetTimeScale(1);
    // Ten times the delay, so a routine that was still waiting would have logged "complete" by
    // now.
    world.StepSeconds(1);
    EXPECT_EQ(capturer->log, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(capturer->frameFreed);
}

TEST_F(RoutineWorld, NextFrameStepsOncePerFrameUntilAllAreStopped) {
    int64_t start = engine::Time::frameCount();
    Coroutine ticks = capturer->StartCoroutine(capturer->Ticks());
    capturer->StartCoroutine(capturer->Capture(100));
    world.StepFrames(2);
    // Ticks waits before it logs, so starting it writes nothing and Capture's "start" comes first.
    // Its first line belongs to the frame after the one it was started in.
    EXPECT_EQ(capturer->log, (std::vector<std::string>{"start", "tick " + std::to_string(start + 1),
                                                       "tick " + std::to_string(start + 2)}));
    capturer->StopAllCoroutines();
    world.StepFrames(2);
    // The three lines from before; two more frames have added nothing.
    EXPECT_EQ(capturer->log.size(), 3u);
    EXPECT_FALSE(ticks.IsRunning());
    EXPECT_TRUE(capturer->frameFreed);
}

TEST_F(RoutineWorld, RoutinesEndWithTheirObjectsDeactivation) {
    capturer->StartCoroutine(capturer->Ticks());
    Coroutine capture = capturer->StartCoroutine(capturer->Capture(0.5f));
    world.Step();
    hero->SetActive(false);
    EXPECT_FALSE(capture.IsRunning());
    // Drops the lines logged before the deactivation, so anything found at the end was written by
    // a routine that should be gone.
    capturer->log.clear();
    engine::Time::SetTimeScale(1);
    world.StepSeconds(1);
    hero->SetActive(true);  // reactivating does not bring them back
    world.StepSeconds(1);
    EXPECT_TRUE(capturer->log.empty());
    EXPECT_TRUE(capturer->frameFreed);
}

TEST_F(RoutineWorld, RoutinesEndWithTheirComponentOrObjectsDestruction) {
    // Two ways to go: other is destroyed as a whole object, while hero loses just its component
    // and lives on.
    auto& other = engine::GameObject::Create("Other");
    auto& onOther = other.AddComponent<Capturer>();
    Coroutine a = onOther.StartCoroutine(onOther.Ticks());
    Coroutine b = capturer->StartCoroutine(capturer->Ticks());
    engine::Destroy(other);
    engine::Destroy(*capturer);
    EXPECT_TRUE(a.IsRunning()) << "destruction waits for the destroy phase";
    world.StepFrames(3);  // would tick into freed components if they were resumed
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(b.IsRunning());
}

TEST_F(RoutineWorld, FixedUpdateWaitResumesAfterTheStepsFixedUpdate) {
    capturer->recordFixedSteps = true;
    capturer->StartCoroutine(capturer->AfterPhysics());
    engine::Time::SetTimeScale(1);
    // With steps of 0.02 s, 0.05 s holds two and leaves 0.01 s; time left over from earlier can
    // make it three. The log then reads fixed, after step, fixed: the resume comes between the
    // first step and the second.
    world.Step(0.05);  // two or three fixed steps
    ASSERT_GE(capturer->log.size(), 3u);
    EXPECT_EQ(capturer->log[0], "fixed");
    EXPECT_EQ(capturer->log[1], "after step");
    EXPECT_EQ(std::count(capturer->log.begin(), capturer->log.end(), "after step"), 1);
}

TEST_F(RoutineWorld, InactiveObjectCannotStartARoutine) {
    hero->SetActive(false);
    // Capture is called here, yet the log stays empty: creating a routine runs none of its body,
    // and StartCoroutine refuses to begin it.
    Coroutine c = capturer->StartCoroutine(capturer->Capture(1));
    EXPECT_FALSE(c);
    EXPECT_TRUE(capturer->log.empty());
    EXPECT_TRUE(
        world.log().Contains(engine::LogLevel::Error,
                             "Coroutine couldn't be started because the game object 'Hero' is inactive!"));
}

TEST_F(RoutineWorld, ExceptionEndsTheRoutineWithAnErrorLine) {
    Coroutine c = capturer->StartCoroutine(capturer->Failing());
    // The exception must not escape from Step, or one bad routine would end the frame for
    // everything else.
    world.Step();
    EXPECT_FALSE(c.IsRunning());
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "Coroutine on 'Hero' threw: routine broke"));
}
