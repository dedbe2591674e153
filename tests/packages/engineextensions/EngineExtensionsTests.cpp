#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/testing/TestAnimatorRig.h"
#include "packages/engineextensions/DateTimeExtensions.h"
#include "packages/engineextensions/EngineExtensions.h"
#include "packages/engineextensions/MathfExtensions.h"

using namespace com::velmoor::engineextensions;
using namespace std::chrono;

TEST(DateTimeExtensions, UnixTimesTruncateTowardZero) {
    const auto epoch = DateTimeExtensions::UnixEpoch;
    EXPECT_EQ(DateTimeExtensions::UnixTimeToSeconds(epoch + milliseconds(1999)), 1);
    EXPECT_EQ(DateTimeExtensions::NowUnixWithMillis(epoch + milliseconds(1999)), 1999);
    EXPECT_EQ(DateTimeExtensions::NowUnixWithMillis(epoch + microseconds(1999999)), 1999);
    EXPECT_EQ(DateTimeExtensions::UnixTimeToSeconds(epoch - milliseconds(1500)), -1);
    EXPECT_EQ(DateTimeExtensions::UnixTimeToSeconds(epoch + seconds(1'700'000'000)), 1'700'000'000);
}

TEST(DateTimeExtensions, UtcNowFollowsTheEngineClock) {
    engine::testing::HeadlessWorld world;  // pins the wall clock
    EXPECT_EQ(DateTimeExtensions::UnixTimeToSeconds(DateTimeExtensions::UtcNow()), 1'700'000'000);
}

TEST(MathfExtensions, CastToVector3RepeatsTheNumber) {
    EXPECT_EQ(MathfExtensions::CastToVector3(0.5f), engine::Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(MathfExtensions::CastToVector3(2), engine::Vector3(2, 2, 2));
}

TEST(EngineExtensions, SetParentWithResetPositionPutsTheObjectExactlyOnItsParent) {
    engine::testing::HeadlessWorld world;
    auto& parent = engine::GameObject::Create("parent");
    parent.transform().SetPosition({1, 2, 3});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = engine::GameObject::Create("child");
    child.transform().SetPosition({9, 9, 9});
    child.transform().SetEulerAngles({0, 45, 0});
    child.transform().SetLocalScale({3, 3, 3});

    EngineExtensions::SetParentWithResetPosition(child.transform(), &parent.transform());

    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(child.transform().localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(child.transform().localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(child.transform().localRotation(), engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(child.transform().position(), engine::Vector3(1, 2, 3));
}

TEST(EngineExtensions, SetLayerRecursivelyReachesGrandchildren) {
    engine::testing::HeadlessWorld world;
    auto& root = engine::GameObject::Create("root");
    auto& child = root.CreateChild("child");
    auto& grandchild = child.CreateChild("grandchild");
    auto& sibling = root.CreateChild("sibling");
    EngineExtensions::SetLayerRecursively(root, 5);
    for (auto* o : {&root, &child, &grandchild, &sibling}) EXPECT_EQ(o->layer(), 5) << o->name();
}

namespace {
using com::velmoor::engineextensions::ClipNotFoundError;
using com::velmoor::engineextensions::EngineExtensions;

// Steps whole milliseconds of real time until the task is done; returns how many.
int MillisecondsUntilDone(engine::testing::HeadlessWorld& world, engine::Task<>& task) {
    int ms = 0;
    while (!task.IsCompleted() && ms < 10000) {
        world.Step(0.001);
        ++ms;
    }
    return ms;
}
}  // namespace

TEST(EngineExtensions, PlayAwaitablePlaysTheClipsStateAndWaitsForItsLength) {
    engine::testing::HeadlessWorld world;
    engine::testing::TestRig rig = engine::testing::BuildTestRig();  // 1 s clips
    auto task = EngineExtensions::PlayAwaitable(*rig.animator, "Dance");
    EXPECT_EQ(rig.animator->CurrentStateName(0), "Dance");
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_NEAR(MillisecondsUntilDone(world, task), 1000, 2);
    rig.animator->speed = 2;
    auto faster = EngineExtensions::PlayAwaitable(*rig.animator, "Idle");
    EXPECT_NEAR(MillisecondsUntilDone(world, faster), 500, 2);
}

TEST(EngineExtensions, PlayAwaitableFailsAtOnceForAnUnknownClip) {
    engine::testing::HeadlessWorld world;
    engine::testing::TestRig rig = engine::testing::BuildTestRig();
    auto task = EngineExtensions::PlayAwaitable(*rig.animator, "Moonwalk");
    ASSERT_TRUE(task.IsFaulted());
    try {
        task.GetResult();
        FAIL();
    } catch (const ClipNotFoundError& e) {
        EXPECT_STREQ(e.what(), "Not found clip : Moonwalk in animator : Hero");
    }
}
