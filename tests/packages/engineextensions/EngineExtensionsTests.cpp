/*
 * Pins down small helpers for time, vectors and the scene tree, where rounding and reset rules are
 * easy to change by accident. The time tests pass fixed points relative to the epoch, and the
 * others need a HeadlessWorld when they create objects or read the clock.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/HeadlessWorld.h"
#include "packages/engineextensions/DateTimeExtensions.h"
#include "packages/engineextensions/EngineExtensions.h"
#include "packages/engineextensions/MathfExtensions.h"

using namespace com::velmoor::engineextensions;
using namespace std::chrono;

TEST(DateTimeExtensions, UnixTimesTruncateTowardZero) {
    const auto epoch = DateTimeExtensions::UnixEpoch;
    EXPECT_EQ(DateTimeExtensions::UnixTimeToSeconds(epoch + milliseconds(1999)), 1);
    EXPECT_EQ(DateTimeExtensions::NowUnixWithMillis(epoch + milliseconds(1999)), 1999);
    // 1,999,999 microseconds is just short of 2000 ms and still gives 1999, so the part below a
    // millisecond is cut off, not rounded.
    EXPECT_EQ(DateTimeExtensions::NowUnixWithMillis(epoch + microseconds(1999999)), 1999);
    // Minus 1.5 s becomes -1; rounding down would give -2.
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
    // The child starts with its own position, rotation and scale, so each of the local values
    // checked below has something to reset.
    auto& child = engine::GameObject::Create("child");
    child.transform().SetPosition({9, 9, 9});
    child.transform().SetEulerAngles({0, 45, 0});
    child.transform().SetLocalScale({3, 3, 3});

    EngineExtensions::SetParentWithResetPosition(child.transform(), &parent.transform());

    EXPECT_EQ(child.parent(), &parent);
    EXPECT_EQ(child.transform().localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(child.transform().localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(child.transform().localRotation(), engine::Quaternion(1, 0, 0, 0));
    // With a local position of zero the child lands on the parent's (1, 2, 3), and the parent's
    // scale of 2 does not shift it.
    EXPECT_EQ(child.transform().position(), engine::Vector3(1, 2, 3));
}

TEST(EngineExtensions, SetLayerRecursivelyReachesGrandchildren) {
    engine::testing::HeadlessWorld world;
    auto& root = engine::GameObject::Create("root");
    auto& child = root.CreateChild("child");
    auto& grandchild = child.CreateChild("grandchild");
    auto& sibling = root.CreateChild("sibling");
    EngineExtensions::SetLayerRecursively(root, 5);
    // Covers the root, both children and the grandchild; the name is streamed so a failure tells
    // which object kept its old layer.
    for (auto* o : {&root, &child, &grandchild, &sibling}) EXPECT_EQ(o->layer(), 5) << o->name();
}
