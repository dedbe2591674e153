/*
 * Drives an Animator on a small test rig by stepping a headless world through chosen amounts of
 * time, then reads back bone rotations, state names and the world's log. A typical test builds the
 * rig, sets parameters or calls Play, steps the world, and only then checks the pose, because
 * poses are written during a step. The IK tests check the callback order inside one step and the
 * two-bone solver on a bare chain of objects. The remaining tests feed JSON to the clip parser and
 * the loaders, and check what is rejected, what is cached and which engine owns it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/AnimationAssets.h"
#include "engine/animation/Animator.h"
#include "engine/animation/TwoBoneIK.h"
#include "engine/assets/AssetError.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/testing/TestAnimatorRig.h"
#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using assets_test::AssetFolder;
using engine::testing::BuildTestRig;
using engine::testing::HeadlessWorld;
using engine::testing::MakeTestController;
using engine::testing::TestRig;

namespace {

// Rotates the forward axis and takes the angle of the result in the xz plane, so +z reads as 0 and
// +x as 90. The result lies between -180 and 180, and a half turn may come out with either sign.
float BodyYaw(const TestRig& rig) {
    // Signed yaw of Body's local forward, in degrees.
    Vector3 f = rig.body->localRotation() * math::Forward;
    return std::atan2(f.x, f.z) * math::Rad2Deg;
}

// GoogleTest builds a new fixture for each test, so the world exists before the test body builds
// its rig and outlives the body's locals.
class AnimatorTest : public ::testing::Test {
protected:
    HeadlessWorld world;
};

}  // namespace

TEST_F(AnimatorTest, ParameterHashesAreStableAndNamesAndHashesAreTheSameParameter) {
    // Covers both ways of passing a name, a literal and a std::string, which must hash alike.
    EXPECT_EQ(Animator::StringToHash("IsMoving"), Animator::StringToHash(std::string("IsMoving")));
    EXPECT_NE(Animator::StringToHash("IsMoving"), Animator::StringToHash("IsDancing"));
    TestRig rig = BuildTestRig();
    const int32_t speed = Animator::StringToHash("Speed");
    // Written by hash and read by name, then the other way round for the bool below, so both
    // lookups must end at the same parameter.
    rig.animator->SetFloat(speed, 0.25f);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("Speed"), 0.25f);
    rig.animator->SetBool("IsMoving", true);
    EXPECT_TRUE(rig.animator->GetBool(Animator::StringToHash("IsMoving")));
    // An unknown parameter is logged as a warning and does not throw, so the test carries on to
    // read the log.
    rig.animator->SetFloat("NoSuchParameter", 1);
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "does not exist"));
}

TEST_F(AnimatorTest, BoolConditionCrossFadesWithWeightsOverTheTransition) {
    TestRig rig = BuildTestRig(MakeTestController(0.2f));
    rig.animator->SetFloat("Speed", 1);  // Move shows the Walk pose (90 degrees)
    // IsMoving is still false in this step, so the rig stays in Idle at yaw 0 although Speed is
    // already 1.
    world.Step(0.1);
    EXPECT_NEAR(BodyYaw(rig), 0, 1e-3f);
    rig.animator->SetBool("IsMoving", true);
    // The transition starts and advances within the same step: 0.1 s of 0.2 s gives a progress of
    // 0.5, and half way from 0 to 90 degrees is 45.
    world.Step(0.1);  // half way through 0.2 s
    EXPECT_TRUE(rig.animator->IsInTransition(0));
    EXPECT_NEAR(rig.animator->TransitionProgress(0), 0.5f, 1e-4f);
    EXPECT_NEAR(BodyYaw(rig), 45, 0.5f);
    // The second step brings the fade to 0.2 s, which ends it: Move becomes the current state and
    // its pose counts in full.
    world.Step(0.1);
    EXPECT_FALSE(rig.animator->IsInTransition(0));
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Move");
    EXPECT_NEAR(BodyYaw(rig), 90, 1e-2f);
}

TEST_F(AnimatorTest, OneDimensionalBlendAtKnownParameterValues) {
    // A transition length of 0 keeps cross-fading out of the measured yaw, so it comes from the
    // blend inside Move alone.
    TestRig rig = BuildTestRig(MakeTestController(0));
    rig.animator->SetBool("IsMoving", true);
    rig.animator->Play("Move");
    // Between the two poses the yaw follows Speed linearly, so 0.5 gives 45 degrees. Values
    // outside 0 to 1 hold the nearest end: 2 stays at 90 and -1 at 0.
    for (auto [speed, yaw] :
         std::vector<std::pair<float, float>>{{0, 0}, {0.5f, 45}, {1, 90}, {2, 90}, {-1, 0}}) {
        rig.animator->SetFloat("Speed", speed);
        world.Step(0.05);
        EXPECT_NEAR(BodyYaw(rig), yaw, 0.5f) << "Speed " << speed;
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    TestRig rig = BuildTestRig();
    world.Step(0.05);
    rig.animator->SetTrigger("ChangeState");
    // One step both takes the transition and clears the trigger, which is why GetBool reads false
    // right after it.
    world.Step(0.05);
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Wave");
    EXPECT_FALSE(rig.animator->GetBool("ChangeState"));
    // The clips last 1 s, so 1.1 s in steps of 0.05 s passes the end of Wave.
    world.StepSeconds(1.1, 0.05);  // Wave ends (exit time 1) and goes back to Idle
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Idle");
    // A trigger that was still set would send Idle back to Wave during this extra half second.
    world.StepSeconds(0.5, 0.05);
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Idle");  // not fired again
    // Set and reset with no step in between, so no evaluation gets to see the trigger.
    rig.animator->SetTrigger("ChangeState");
    rig.animator->ResetTrigger("ChangeState");
    world.Step(0.05);
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Idle");
}

TEST_F(AnimatorTest, PlayByNameJumpsAtOnceAndClipsReportNamesAndLengths) {
    TestRig rig = BuildTestRig();
    rig.animator->Play("Dance");
    // Even a step of 0.01 s is enough, since Play jumps without a fade and the step writes the
    // pose.
    world.Step(0.01);
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Dance");
    // The absolute value is needed because 180 and -180 are the same heading, and a rounding error
    // in f.x decides which of them atan2 returns.
    EXPECT_NEAR(std::fabs(BodyYaw(rig)), 180, 1e-2f);
    // State names go through the same hash function as parameter names.
    EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).nameHash, Animator::StringToHash("Dance"));
    std::vector<std::string> names;
    for (const AnimationClip* c : rig.animator->animationClips()) {
        names.push_back(c->name);
        EXPECT_FLOAT_EQ(c->length, 1.0f);
    }
    // The order is checked as well as the names.
    EXPECT_EQ(names, (std::vector<std::string>{"Idle", "Walk", "Dance", "Wave"}));
    // A failed Play logs a warning and leaves the current state as it was.
    rig.animator->Play("Nowhere");
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "could not be found"));
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Dance");
}

TEST_F(AnimatorTest, SpeedScalesTimeAndTimeScaleZeroFreezesIt) {
    TestRig rig = BuildTestRig();
    rig.animator->speed = 2;
    world.Step(0.25);
    // 0.25 s at speed 2 plays 0.5 s of a 1 s clip, hence a normalized time of 0.5.
    EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // With a time scale of 0 the next step adds no animation time, so the value must stay at 0.5.
    Time::SetTimeScale(0);
    world.Step(0.25);
    EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    // The scale is set through a static function, not on the rig, so it is put back here. EXPECT
    // failures do not end the test, so this line still runs after one.
    Time::SetTimeScale(1);
}

namespace {
// Probe that logs the order of its callbacks and asks for a hand goal during the IK pass. It must
// sit on the Animator's own object, because it looks the Animator up there and finds Body below
// it.
struct ReachForGoal : Component {
    Vector3 goal;
    // Borrowed from the test: the vector must stay alive for as long as the world is stepped.
    std::vector<std::string>* order;
    // Lies outside the range of atan2 in degrees, so a callback that never ran cannot pass for a
    // real yaw.
    float yawSeenInIK = -1000;
    ReachForGoal(Vector3 g, std::vector<std::string>* o) : goal(g), order(o) {}
    void OnAnimatorIK(int layer) override {
        order->push_back("IK" + std::to_string(layer));
        auto* animator = gameObject().GetComponent<Animator>();
        // Same calculation as BodyYaw, but taken in the middle of the step, to show which pose the
        // IK pass starts from.
        Vector3 f = animator->transform().Find("Body")->localRotation() * math::Forward;
        yawSeenInIK = std::atan2(f.x, f.z) * math::Rad2Deg;
        animator->SetIKPosition(AvatarIKGoal::RightHand, goal);
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    }
    void LateUpdate() override { order->push_back("LateUpdate"); }
};
}  // namespace

TEST_F(AnimatorTest, IKPassRunsAfterEvaluationAndMovesTheHandToItsGoal) {
    TestRig rig = BuildTestRig();
    rig.animator->SetBool("IsMoving", true);
    rig.animator->Play("Move");
    rig.animator->SetFloat("Speed", 1);
    // Evaluates the Walk pose first, so that the shoulder position read below is the one the arm
    // has when it reaches.
    world.Step(0.05);
    std::vector<std::string> order;
    Vector3 shoulder = rig.upperArmR->position();
    // The offset is about 0.41 m long (the root of 0.04 + 0.04 + 0.09), and the two 0.3 m bones
    // span 0.6 m.
    Vector3 goal = shoulder + Vector3(0.2f, -0.2f, 0.3f);  // within 0.6 m of reach
    // Added after the first step, so the log holds the callbacks of a single step.
    auto& reach = rig.root->AddComponent<ReachForGoal>(goal, &order);
    world.Step(0.05);
    // Exactly one IK call, for layer 0, and it comes before LateUpdate.
    EXPECT_EQ(order, (std::vector<std::string>{"IK0", "LateUpdate"}));
    EXPECT_NEAR(reach.yawSeenInIK, 90, 0.5f);  // the pose was evaluated before the IK pass
    EXPECT_LT(math::Distance(rig.handR->position(), goal), 0.01f);
    // Bones keep their lengths.
    EXPECT_NEAR(math::Distance(rig.upperArmR->position(), rig.foreArmR->position()), 0.3f, 1e-4f);
    EXPECT_NEAR(math::Distance(rig.foreArmR->position(), rig.handR->position()), 0.3f, 1e-4f);
}

TEST(TwoBoneIK, ReachesAReachableGoalAndPointsAtAnUnreachableOne) {
    HeadlessWorld world;
    auto& upper = GameObject::Create("Upper");
    auto& lower = upper.CreateChild("Lower");
    // Two bones of 0.3 m hang straight down from the origin, so the chain reaches 0.6 m and a
    // target's coordinates are also its direction from the shoulder.
    lower.transform().SetLocalPosition({0, -0.3f, 0});
    auto& end = lower.CreateChild("End");
    end.transform().SetLocalPosition({0, -0.3f, 0});
    struct Case {
        Vector3 target;
        bool reachable;
    };
    // The first three targets lie about 0.37, 0.5 and 0.5 m away, inside the 0.6 m reach; the last
    // lies about 2.24 m away.
    for (const Case& c : {Case{{0.3f, -0.2f, 0.1f}, true}, Case{{0.0f, 0.0f, 0.5f}, true},
                          Case{{0.5f, 0.0f, -0.05f}, true}, Case{{2.0f, 1.0f, 0.0f}, false}}) {
        // Both joints are reset for each case, since the solver would otherwise start from the
        // pose the previous case left.
        upper.transform().SetLocalRotation(math::Identity());
        lower.transform().SetLocalRotation(math::Euler(20, 0, 0));  // slightly bent: a bend plane
        SolveTwoBoneIK(upper.transform(), lower.transform(), end.transform(), c.target, 1, {0, 0, -1});
        Vector3 hand = end.transform().position();
        if (c.reachable) {
            EXPECT_LT(math::Distance(hand, c.target), 0.01f)
                << c.target.x << "," << c.target.y << "," << c.target.z;
        } else {
            Vector3 wanted = glm::normalize(c.target);
            // A dot product above 0.9999 allows less than one degree between the arm and the
            // direction of the target.
            EXPECT_GT(glm::dot(glm::normalize(hand), wanted), 0.9999f);
            EXPECT_NEAR(glm::length(hand), 0.6f, 1e-3f);  // fully stretched
        }
    }
}

TEST(AnimationAssetsLoading, BadFilesNameTheFilePointerAndProblem) {
    HeadlessWorld world;
    // The second argument is the file name that error messages must quote; no such file is read.
    auto clip = [](nlohmann::json j) { return AnimationAssets::ParseClip(j, "bad.json"); };
    struct Case {
        nlohmann::json json;
        const char* expected;
    };
    // nlohmann turns a braced list into an object when each element is a pair that starts with a
    // string, and into an array otherwise. That makes "keys" here an array holding one key: a
    // number followed by three components.
    nlohmann::json good = {
        {"name", "a"},
        {"length", 1},
        {"tracks", {{{"path", "Body"}, {"property", "rotation"}, {"keys", {{0, {0, 0, 0}}}}}}}};
    // The expected text pins where the problem is reported. For keys at 0.5 and then 0.2 it is the
    // second key, /tracks/0/keys/1, that breaks the order. 1e39 fits a double but exceeds the
    // largest float, about 3.4e38.
    std::vector<Case> cases{
        {{{"name", "a"}, {"lenght", 1}}, "/lenght: unknown field 'lenght' (did you mean 'length'?)"},
        {{{"name", "a"}, {"length", -1}}, "/length"},
        {{{"name", "a"}, {"tracks", {{{"path", "B"}, {"property", "rotaton"}, {"keys", {{0, {0, 0, 0}}}}}}}},
         "/tracks/0/property"},
        {{{"name", "a"}, {"tracks", {{{"path", "B"}, {"keys", {{0.5, {0, 0, 0}}, {0.2, {0, 0, 0}}}}}}}},
         "/tracks/0/keys/1"},
        {{{"name", "a"}, {"tracks", {{{"path", "B"}, {"keys", {{0, {0, 0}}}}}}}}, "/tracks/0/keys/0/1"},
        // Values of the wrong type or beyond a float are problems of the file too.
        {{{"name", "a"}, {"tracks", {{{"path", {1}}, {"keys", {{0, {0, 0, 0}}}}}}}}, "has the wrong type"},
        {{{"name", 7}}, "has the wrong type"},
        {{{"name", "a"}, {"tracks", {{{"path", "B"}, {"keys", {{0, {1e39, 0, 0}}}}}}}},
         "/tracks/0/keys/0/1/0"},
        {{{"name", "a"}, {"length", 1e300}}, "/length: number 1e+300 is out of range"},
    };
    // Proves that the basic shape is accepted, so the cases below fail for their own mistake.
    EXPECT_NO_THROW(clip(good));
    for (const Case& c : cases) {
        try {
            clip(c.json);
            // Reached only if parsing did not throw; the loop still goes on to the remaining
            // cases.
            ADD_FAILURE() << "accepted " << c.json.dump();
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos);
        }
    }
    // A path that climbs out of the folder, an absolute path and a missing file all end in the
    // same exception type.
    EXPECT_THROW(AnimationAssets::LoadController("../secrets"), AssetError);
    EXPECT_THROW(AnimationAssets::LoadController("/etc/passwd"), AssetError);
    EXPECT_THROW(AnimationAssets::LoadController("no/such/controller"), AssetError);
}

TEST(HeroAnimationAssets, TheHeroControllerLoadsAndWalksAndDances) {
    HeadlessWorld world;
    auto controller = AnimationAssets::LoadController("hero/hero_controller");
    ASSERT_TRUE(controller);
    std::vector<std::string> names;
    for (const auto& c : controller->clips) names.push_back(c->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Idle", "Walk", "Carry", "Push", "Dance"}));
    TestRig rig = BuildTestRig(controller);
    // The test rig lacks legs: those tracks are reported once, the rest still plays.
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "UpperLeg.L"));
    rig.animator->SetBool("IsMoving", true);
    rig.animator->SetFloat("Speed", 0.35f);
    world.StepSeconds(0.5);
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Move");
    rig.animator->SetBool("IsDancing", true);
    rig.animator->SetTrigger("ChangeState");
    world.StepSeconds(0.5);
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Dance");
    // Compares pointers, so the second load must return the very same object and not an equal
    // copy.
    EXPECT_EQ(AnimationAssets::LoadController("hero/hero_controller"), controller);  // cached
}

// Two engines in one process, one after the other, each over its own assets folder with a
// clip and a controller under the same paths: each gets its own, and keeps it for the run.
TEST(AnimationAssetsLoading, ClipsAndControllersBelongToTheEngineThatLoadedThem) {
    for (const std::string name : {"First", "Second"}) {
        SCOPED_TRACE(name);
        // The folder is declared before the world, so in each round the world is destroyed first,
        // and both are gone before the next round starts.
        AssetFolder folder;
        // The loaders add the "animation/" prefix and the ".json" ending: this file is loaded
        // below as "probe/clip".
        folder.Write("animation/probe/clip.json", R"({ "name": ")" + name + R"(", "length": 1 })");
        folder.Write("animation/probe/controller.json", R"({ "name": ")" + name + R"(", "layers": [
            { "name": "Base", "states": [ { "name": "Only", "clip": "probe/clip" } ] } ] })");
        EngineSettings settings;
        settings.assetsPath = folder.path();
        HeadlessWorld world(settings);
        const auto clip = AnimationAssets::LoadClip("probe/clip");
        const auto controller = AnimationAssets::LoadController("probe/controller");
        // A clip or controller kept from the first round would still be called "First" in the
        // second.
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(controller->name, name);
        // Ends the test here on a wrong count, because the next check indexes the list.
        ASSERT_EQ(controller->clips.size(), 1u);
        // The controller refers to its clip by path, and that must resolve to the same object
        // LoadClip returned.
        EXPECT_EQ(controller->clips[0], clip);
        EXPECT_EQ(AnimationAssets::LoadClip("probe/clip"), clip);
    }
}
