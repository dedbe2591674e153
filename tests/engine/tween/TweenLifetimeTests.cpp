/*
 * Checks what ends a tween from outside: a destroyed link or target, an unloaded scene, the owner
 * set by a scope, or the engine's shutdown. Where callbacks are counted, such an end runs neither
 * complete nor kill. A destroyed object goes in the destroy phase, after that frame's tween phase,
 * so its tween still gets one last update, and the expected counts include it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using engine::testing::FloatTween;
using engine::testing::HeadlessWorld;
using engine::testing::kQuarter;

namespace {

// Counts what a tween calls on it, to show nothing runs into it after it is gone.
struct Gauge : Component {
    // Static, so it can be read after the gauge is destroyed.
    static inline int applied = 0;
    float value = 0;
};

// The gauge is passed as the tween's target and handed to the getter and setter, which lets the
// tween notice that it is gone. Lambdas that captured it would hide that.
Tween GaugeTween(Gauge& g, float end, float duration) {
    return Tweens::To(
               g, [](Gauge& x) { return x.value; },
               [](Gauge& x, float v) {
                   x.value = v;
                   ++Gauge::applied;
               },
               end, duration)
        .SetEase(Ease::Linear);
}

}  // namespace

class TweenLifetimes : public ::testing::Test {
protected:
    // The static count would otherwise carry over from the test before.
    void SetUp() override { Gauge::applied = 0; }
    HeadlessWorld world;
    int callbacks = 0;
    // All three callbacks share one counter, so a stray complete or kill upsets the total even
    // where only updates are expected.
    Tween Counted(Tween t) {
        return t.OnComplete([this] { ++callbacks; }).OnKill([this] { ++callbacks; }).OnUpdate([this] {
            ++callbacks;
        });
    }
};

TEST_F(TweenLifetimes, LinkedTweenIsDroppedWhenItsObjectIsDestroyed) {
    auto& o = GameObject::Create("o");
    float v = 0;
    auto t = Counted(FloatTween(v, 1, 1).SetLink(o));
    world.Step(kQuarter);
    world.Step(kQuarter);
    // Drops the updates of the first two frames, so the count covers only the end.
    callbacks = 0;
    Destroy(o);
    world.Step(kQuarter);  // destroyed in this frame's destroy phase, after the tween phase
    EXPECT_FALSE(t.IsActive());
    const float at = v;
    world.StepSeconds(1, kQuarter);
    EXPECT_EQ(v, at);
    EXPECT_EQ(callbacks, 1);  // the update of the frame the object still lived in
}

TEST_F(TweenLifetimes, DestroyedTargetEndsTheTweenWithoutCallbacks) {
    auto& o = GameObject::Create("o");
    auto& gauge = o.AddComponent<Gauge>();
    auto t = Counted(GaugeTween(gauge, 1, 1));
    world.Step(kQuarter);
    // The first frame already writes once through the setter, at the start value.
    EXPECT_EQ(Gauge::applied, 1);
    Destroy(o);
    world.Step(kQuarter);
    world.Step(kQuarter);
    EXPECT_EQ(Gauge::applied, 2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(callbacks, 2);  // the two updates before the target went
}

TEST_F(TweenLifetimes, TweenOfADestroyedTargetInsideASequenceLetsTheSequenceGoOn) {
    auto& o = GameObject::Create("o");
    auto& gauge = o.AddComponent<Gauge>();
    float v = 0;
    bool done = false;
    // Both tweens start together, one for 0.5 s and one for 1 s. The sequence has to go on without
    // the first for v to reach 1.
    Tweens::Sequence().Append(GaugeTween(gauge, 1, 0.5f)).Join(FloatTween(v, 1, 1)).OnComplete([&] {
        done = true;
    });
    world.Step(kQuarter);
    Destroy(o);
    world.StepSeconds(1, kQuarter);
    EXPECT_EQ(v, 1.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenLifetimes, SceneUnloadKillsTheTweensMadeWhileItWasActive) {
    world.LoadScene("A", [](Scene&) {});
    float sceneOwned = 0, appOwned = 0, persistent = 0;
    auto& keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    auto inScene = Counted(FloatTween(sceneOwned, 1, 1));
    // Made while A is active, it would end with A like inScene if no other owner were set.
    auto inApp = FloatTween(appOwned, 1, 1).SetOwner(world.engine().applicationLifetime());
    auto linked = FloatTween(persistent, 1, 1).SetLink(keeper);
    world.Step(kQuarter);
    world.LoadScene("B", [](Scene&) {});  // its frame still updates the tween, then switches
    callbacks = 0;
    const float atUnload = sceneOwned;
    EXPECT_FALSE(inScene.IsActive());
    EXPECT_TRUE(inApp.IsActive());
    EXPECT_TRUE(linked.IsActive());
    world.StepSeconds(1, kQuarter);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(sceneOwned, atUnload);
    EXPECT_EQ(appOwned, 1.0f);
    EXPECT_EQ(persistent, 1.0f);
}

TEST_F(TweenLifetimes, LifetimeScopePicksTheOwner) {
    auto& o = GameObject::Create("o");
    float v = 0;
    Tween t;
    {
        LifetimeScope scope(o.lifetime());
        // The tween takes its owner when it is made; the scope is closed again before that owner
        // is destroyed.
        t = FloatTween(v, 1, 1);
    }
    Destroy(o);
    world.Step(kQuarter);
    EXPECT_FALSE(t.IsActive());
}

TEST(TweenShutdown, EngineShutdownRunsNoTweenCallbacks) {
    // These outlive the inner block, so they can be checked after the world in it is gone.
    int callbacks = 0;
    float v = 0;
    Tween t;
    {
        HeadlessWorld world;
        auto& o = GameObject::Create("o");
        DontDestroyOnLoad(o);
        t = FloatTween(v, 1, 1).SetLink(o).OnKill([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
        world.Step(kQuarter);
    }
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(t.IsActive());
}
