// The hero's animator parameters, their mediator and the hands IK on the small test rig.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimationAssets.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/testing/TestAnimatorRig.h"
#include "game/Game/Characters/HeroAnimator.h"
#include "game/Game/Characters/HeroAnimatorMediator.h"
#include "game/Game/Characters/HeroHandsIK.h"
#include "game/Game/Characters/HeroMovement.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"
#include "game/Game/Characters/HeroStats.h"
#include "game/Game/Characters/ObjectCapture.h"
#include "game/Game/Common/PhysicComponent.h"
#include "game/Game/Common/TriggerObserver.h"
#include "game/Game/InteractiveObjects/Hold/HandsTargets.h"
#include "game/Game/InteractiveObjects/Hold/HoldPoint.h"

using engine::Vector3;
using engine::testing::BuildTestRig;
using engine::testing::TestRig;
using Game::Characters::HeroAnimator;
using Game::Characters::HeroAnimatorMediator;
using Game::Characters::HeroHandsIK;

namespace {

// Members are initialised in the order they are declared: the world must exist before the rig is
// built in it, and the rig before the component is added to it. The tests step no frames, so they
// see exactly what a call wrote to the animator.
struct HeroAnimatorTest : ::testing::Test {
    engine::testing::HeadlessWorld world;
    TestRig rig = BuildTestRig();
    HeroAnimator& hero = [this]() -> HeroAnimator& {
        auto& a = rig.root->AddComponent<HeroAnimator>();
        a.animator = rig.animator;
        return a;
    }();
    // A set trigger reads as true until a transition uses it or it is reset; without frames
    // nothing uses it.
    bool Trigger() const { return rig.animator->GetBool("ChangeState"); }
};

}  // namespace

TEST_F(HeroAnimatorTest, EachStateChangeSetsItsParameterAndFiresChangeState) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because none of the lambdas captures anything.
        void (*act)(HeroAnimator&);
        const char* parameter;  // nullptr: the trigger alone
        bool value;
    };
    const Case cases[] = {
        {"moving", [](HeroAnimator& a) { a.IsMoving(true); }, "IsMoving", true},
        {"stopping", [](HeroAnimator& a) { a.IsMoving(false); }, "IsMoving", false},
        {"dancing", [](HeroAnimator& a) { a.IsDancing(true); }, "IsDancing", true},
        {"re-evaluate", [](HeroAnimator& a) { a.ChangeState(); }, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags start opposite to the expected value, so a call that writes nothing is
        // caught. The trigger is cleared as well, or one case would pass on what the case before
        // it fired.
        rig.animator->SetBool("IsMoving", !c.value);
        rig.animator->SetBool("IsDancing", !c.value);
        rig.animator->ResetTrigger("ChangeState");
        c.act(hero);
        EXPECT_TRUE(Trigger());
        if (c.parameter) {
            EXPECT_EQ(rig.animator->GetBool(c.parameter), c.value);
        }
    }
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("Speed"), 0);  // untouched by state changes
}

TEST_F(HeroAnimatorTest, SetSpeedApproachesTheTargetByFivePercentOfTheDifference) {
    world.Step();  // a frame of 1/60 s
    hero.SetSpeed(1);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("Speed"), 0.05f);
    hero.SetSpeed(1);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("Speed"), 0.0975f);
    for (int i = 0; i < 200; ++i) hero.SetSpeed(1);
    EXPECT_NEAR(rig.animator->GetFloat("Speed"), 1, 1e-3f);
    hero.SetSpeed(0);  // and back down the same way
    EXPECT_NEAR(rig.animator->GetFloat("Speed"), 0.95f, 1e-3f);
    EXPECT_FALSE(Trigger());
}

// Half a second of frames eases as far at any rate as thirty frames at 60 a second do.
TEST_F(HeroAnimatorTest, SpeedEasesAlongTheSameCurveInTimeAtAnyFrameRate) {
    for (int rate : {20, 30, 144}) {
        SCOPED_TRACE(rate);
        rig.animator->SetFloat("Speed", 0);
        for (int frame = 0; frame < rate / 2; ++frame) {
            world.Step(1.0 / rate);
            hero.SetSpeed(1);
        }
        EXPECT_NEAR(rig.animator->GetFloat("Speed"), 1 - std::pow(0.95f, 30.0f), 1e-4f);
    }
}

namespace {

// The hero's own clips animate the arms, so a hand without IK shows the animated pose;
// the ghost plays the same without IK to say where that is.
struct HandsIKTest : ::testing::Test {
    engine::testing::HeadlessWorld world;
    // Declared before the two rigs because both are built from it and so play the same clips.
    std::shared_ptr<const engine::AnimatorController> controller =
        engine::AnimationAssets::LoadController("hero/hero_controller");
    TestRig rig = BuildTestRig(controller);
    TestRig ghost = BuildTestRig(controller);
    // Only rig gets the IK component; ghost is left without it and stays in the animated pose for
    // comparison.
    HeroHandsIK& ik = [this]() -> HeroHandsIK& {
        auto& h = rig.root->AddComponent<HeroHandsIK>();
        h.animator = rig.animator;
        return h;
    }();
    // Hand targets within reach in front of each shoulder.
    engine::GameObject& left = Target("Left", rig.upperArmL->position() + Vector3(0, -0.2f, 0.35f));
    engine::GameObject& right = Target("Right", rig.upperArmR->position() + Vector3(0, -0.2f, 0.35f));

    engine::GameObject& Target(const char* name, Vector3 at) {
        auto& o = engine::GameObject::Create(name);
        o.transform().SetPosition(at);
        return o;
    }
    // One frame runs one IK pass: the test controller has one IK layer.
    void Passes(int n) { world.StepFrames(n); }
};

}  // namespace

TEST_F(HandsIKTest, WeightRisesByTenPercentOfTheRestPerPassAndTheHandsReachTheTargets) {
    world.Step();
    // A pass without targets must not raise the weight, so the fade below starts from exactly
    // zero.
    EXPECT_EQ(ik.HandsWeight(), 0);
    ik.SetHandsTargets(&left.transform(), &right.transform());
    Passes(1);
    EXPECT_NEAR(ik.HandsWeight(), 0.1f, 1e-6f);
    Passes(9);
    // Each pass leaves nine tenths of the gap to 1, so the weight goes 0.1, 0.19, 0.271 and, after
    // ten passes, 1 - 0.9^10, about 0.651.
    EXPECT_NEAR(ik.HandsWeight(), 1 - std::pow(0.9f, 10.0f), 1e-5f);  // about 0.65
    EXPECT_NEAR(ik.HandsWeight(), 0.65f, 0.01f);
    // Ninety passes in all leave a gap of about 0.00008, small enough for the hands to sit on
    // their targets.
    Passes(80);
    EXPECT_GT(ik.HandsWeight(), 0.999f);
    EXPECT_LT(engine::math::Distance(rig.handL->position(), left.transform().position()), 0.01f);
    EXPECT_LT(engine::math::Distance(rig.handR->position(), right.transform().position()), 0.01f);

    // The targets are dropped at once while the weight fades over the following passes, so the
    // hand has to ease back without a target to aim at.
    ik.ResetIK();
    EXPECT_EQ(ik.LeftTarget(), nullptr);
    EXPECT_EQ(ik.RightTarget(), nullptr);
    Passes(120);
    // From nearly 1, 120 passes at nine tenths each leave about 0.000003.
    EXPECT_LT(ik.HandsWeight(), 1e-4f);
    // Both rigs have played the same number of frames, so their clips are at the same point and
    // the hands can be compared directly.
    EXPECT_LT(engine::math::Distance(rig.handL->position(), ghost.handL->position()), 1e-3f);
}

// A hold's targets lose their roll when the hands that grip them pull (the hands stay even
// on an object leaning sideways); a hold nobody grips is left as it is.
TEST_F(HandsIKTest, GrippedTargetsAreLevelledBeforeEachPullAndOthersLeftAlone) {
    auto rolledTargets = [this](const char* name) -> Game::InteractiveObjects::Hold::HandsTargets& {
        auto& o = engine::GameObject::Create(name);
        o.transform().SetPosition(rig.root->transform().position() + Vector3(0, 1, 0.4f));
        auto& targets = o.AddComponent<Game::InteractiveObjects::Hold::HandsTargets>();
        targets.leftTarget = &o.CreateChild("Left").transform();
        targets.rightTarget = &o.CreateChild("Right").transform();
        o.transform().SetEulerAngles(Vector3(0, 30, 25));
        return targets;
    };
    auto& gripped = rolledTargets("Gripped");
    auto& spare = rolledTargets("Spare");
    ik.SetHandsTargets(gripped);
    Passes(1);
    EXPECT_NEAR(gripped.transform().eulerAngles().z, 0, 1e-3f);
    EXPECT_NEAR(gripped.transform().eulerAngles().y, 30, 1e-3f);
    EXPECT_NEAR(spare.transform().eulerAngles().z, 25, 1e-3f);

    gripped.transform().SetEulerAngles(Vector3(0, 30, -10));  // the object tips the other way
    Passes(1);
    EXPECT_NEAR(gripped.transform().eulerAngles().z, 0, 1e-3f);

    ik.ResetIK();
    gripped.transform().SetEulerAngles(Vector3(0, 30, 15));
    Passes(3);
    EXPECT_NEAR(gripped.transform().eulerAngles().z, 15, 1e-3f) << "let go: nothing levels it";
}

TEST_F(HandsIKTest, TheWeightFollowsTheSameCurveInTimeAtAnyFrameRate) {
    world.Step();
    ik.SetHandsTargets(&left.transform(), &right.transform());
    for (int frame = 0; frame < 15; ++frame) world.Step(1.0 / 30);  // half a second at 30
    const float risen = ik.HandsWeight();
    EXPECT_NEAR(risen, 1 - std::pow(0.9f, 30.0f), 1e-4f);  // thirty passes at 60
    ik.ResetIK();
    for (int frame = 0; frame < 72; ++frame) world.Step(1.0 / 144);  // and half a second at 144
    EXPECT_NEAR(ik.HandsWeight(), risen * std::pow(0.9f, 30.0f), 1e-4f);
}

TEST_F(HandsIKTest, ResetDuringTheFadeInFallsFromTheCurrentWeight) {
    ik.SetHandsTargets(&left.transform(), &right.transform());
    Passes(5);
    const float reached = ik.HandsWeight();
    // Five passes give about 0.41. This is an ASSERT because the checks below are built on the
    // value.
    ASSERT_NEAR(reached, 1 - std::pow(0.9f, 5.0f), 1e-5f);
    ik.ResetIK();
    Passes(1);
    // The fall starts at the reached weight and not at 1: about 0.41 goes to 0.369 and then to
    // 0.332.
    EXPECT_NEAR(ik.HandsWeight(), reached * 0.9f, 1e-5f);
    Passes(1);
    EXPECT_NEAR(ik.HandsWeight(), reached * 0.81f, 1e-5f);
}

TEST_F(HandsIKTest, AHandWhoseTargetWentAwayFollowsTheAnimation) {
    ik.SetHandsTargets(&left.transform(), &right.transform());
    // Only the object is destroyed; ResetIK() is not called, so the component itself has to notice
    // that one target is gone. The reference left must not be used after this.
    engine::Destroy(&left);
    Passes(30);
    EXPECT_LT(engine::math::Distance(rig.handL->position(), ghost.handL->position()), 1e-3f);
    // The other hand carries on with its own target. The bound is looser here because 30 passes
    // bring the weight only to about 0.96.
    EXPECT_LT(engine::math::Distance(rig.handR->position(), right.transform().position()), 0.05f);
}

namespace {

// A hero assembled on the test rig, moved by setting its body's velocity (no gravity,
// nothing to touch, so the speed stays as set). The hero controller tests ChangeState
// only with IsDancing, so a fired trigger stays readable after the frame.
struct MediatorTest : ::testing::Test {
    engine::testing::HeadlessWorld world;
    TestRig rig = BuildTestRig(engine::AnimationAssets::LoadController("hero/hero_controller"));
    engine::Rigidbody* body = nullptr;
    Game::Characters::ObjectCapture* capture = nullptr;
    HeroAnimatorMediator* mediator = nullptr;

    MediatorTest() {
        using namespace Game::Characters;
        engine::GameObject& o = *rig.root;
        body = &o.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        auto& physic = o.AddComponent<Game::Common::PhysicComponent>();
        physic.rigidbody = body;
        auto& stats = o.AddComponent<HeroStats>();
        auto& selector = o.AddComponent<HeroSelector>();
        selector.selected = true;
        auto& root = o.AddComponent<HeroRoot>();
        selector.root = &root;
        root.selector = &selector;
        auto& manual = o.AddComponent<Movement::HeroManualMove>();
        manual.physic = &physic;
        manual.stats = &stats;
        auto& movement = o.AddComponent<HeroMovement>();
        movement.root = &root;
        movement.manualMove = &manual;
        root.movement = &movement;
        auto& animator = o.AddComponent<HeroAnimator>();
        animator.animator = rig.animator;
        capture = &o.AddComponent<ObjectCapture>();
        capture->root = &root;
        capture->selector = &selector;
        capture->observer = &o.AddComponent<Game::Common::TriggerObserver>();
        mediator = &o.AddComponent<HeroAnimatorMediator>();
        mediator->animator = &animator;
        mediator->movement = &movement;
        mediator->capture = capture;
        world.Step();
    }
    // Whether "ChangeState" fired since the last call.
    bool Fired() {
        const bool fired = rig.animator->GetBool("ChangeState");
        rig.animator->ResetTrigger("ChangeState");
        return fired;
    }
    void Walk(float speed) { body->SetVelocity(Vector3(speed, 0, 0)); }
};

}  // namespace

TEST_F(MediatorTest, MovingMeansFasterThanFifteenHundredthsOfAUnitPerSecond) {
    struct Case {
        float speed;
        bool moving;
    };
    for (const Case c : {Case{0.15f, false}, Case{0.16f, true}, Case{0, false}, Case{5, true}}) {
        SCOPED_TRACE(c.speed);
        Walk(c.speed);
        world.Step();
        EXPECT_EQ(rig.animator->GetBool("IsMoving"), c.moving);
    }
}

// The speed parameter settles at the hero's speed over 7.5 units per second, at most 1.
TEST_F(MediatorTest, TheSpeedParameterSettlesAtTheSpeedOverSevenAndAHalf) {
    struct Case {
        float speed;
        float parameter;
    };
    for (const Case c : {Case{1.5f, 0.2f}, Case{3.75f, 0.5f}, Case{7.5f, 1}, Case{10, 1}}) {
        SCOPED_TRACE(c.speed);
        Walk(c.speed);
        world.StepSeconds(5);
        EXPECT_NEAR(rig.animator->GetFloat("Speed"), c.parameter, 1e-3f);
    }
}

TEST_F(MediatorTest, StartingToWalkFiresChangeStateOnceAndSpeedEasesTowardsItsTarget) {
    // Discards a trigger left from the setup frame; only the one from starting to walk may be seen
    // below.
    Fired();
    Walk(10);  // beyond 7.5 units per second: a target of 1
    world.Step();
    EXPECT_TRUE(Fired());
    EXPECT_NEAR(rig.animator->GetFloat("Speed"), 0.05f, 1e-5f);
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        // The hero keeps moving at the same speed, and only a change between standing and moving
        // may fire the trigger.
        EXPECT_FALSE(Fired()) << "frame " << frame;
    }
    // The first frame and the 30 in the loop make 31 steps of 5 percent: 1 - 0.95^31, about 0.80.
    EXPECT_NEAR(rig.animator->GetFloat("Speed"), 1 - std::pow(0.95f, 31.0f), 1e-4f);
    world.StepSeconds(1);
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Move");
    Walk(0);
    world.Step();
    EXPECT_TRUE(Fired());
    EXPECT_FALSE(rig.animator->GetBool("IsMoving"));
}

TEST_F(MediatorTest, CaptureCompleteAndLostFireChangeStateUntilTheMediatorIsGone) {
    // A free hold the hero's capture volume touches: the capture completes after its delay
    // and is lost when the object side lets go.
    engine::GameObject& holdObject = engine::GameObject::Create("Hold");
    auto& holdCollider = holdObject.AddComponent<engine::SphereCollider>();
    holdObject.AddComponent<Game::InteractiveObjects::Hold::HoldPoint>();
    capture->captureDelay = 0.1f;
    auto captureAndLetGo = [&](bool expectFired) {
        Fired();
        capture->observer->OnTriggerEnter(holdCollider);
        world.StepSeconds(0.2);
        EXPECT_EQ(Fired(), expectFired) << "complete";
        capture->EndCapture();
        EXPECT_EQ(Fired(), expectFired) << "lost";
    };
    captureAndLetGo(true);
    engine::Destroy(mediator);
    world.Step();
    captureAndLetGo(false);
    EXPECT_EQ(capture->OnCaptureComplete.Count(), 0u);
}
