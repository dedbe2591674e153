/*
 * Checks tweens that move, turn and scale transforms, that drive a body-like component, and that
 * work on plain variables through getter and setter lambdas. Most tests stop a linear tween at its
 * middle, where a wrong axis, start value or path shows, and some then step on to the end. Time
 * moves only when the fixture's headless world is stepped, in quarter-second frames. The first
 * frame after a tween is made reads its start value, and its time runs from the next frame on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using engine::testing::HeadlessWorld;
using engine::testing::kQuarter;

namespace {

// Stands in for the physics rigid body: moves requested through the body interface.
struct FakeBody : Component, ITweenableBody {
    // The body's own values, not synced with the object's transform, so a test can tell which of
    // the two a tween has moved.
    Vector3 position{0};
    Quaternion rotation = math::Identity();
    static inline int moves = 0;  // outlives the body, to count calls after it is gone
    Vector3 BodyPosition() const override { return position; }
    Quaternion BodyRotation() const override { return rotation; }
    void MoveBodyPosition(const Vector3& p) override {
        position = p;
        ++moves;
    }
    void MoveBodyRotation(const Quaternion& q) override {
        rotation = q;
        ++moves;
    }
};

// Compares within 1e-4 per component, as world positions pass through a parent and an
// interpolation and need not be bit-exact.
void ExpectVec(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

class TransformTweens : public ::testing::Test {
protected:
    // Plays a linear tween to its middle.
    void PlayHalf(Tween t, double duration = 1) {
        // With a linear ease the value at half time is the plain mean of start and end.
        t.SetEase(Ease::Linear);
        // This frame reads the start value and adds no time. The half duration comes from the next
        // line: 0.5 s, or two frames, for the default of 1. The duration passed in has to match
        // the tween's own.
        world.Step(kQuarter);
        world.StepSeconds(duration / 2, kQuarter);
    }
    HeadlessWorld world;
};

TEST_F(TransformTweens, MovesAndScalesTouchOnlyWhatTheyName) {
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> make;
        std::function<Vector3(Transform&)> read;
        Vector3 half;
    };
    const auto world_ = [](Transform& t) { return t.position(); };
    const auto local = [](Transform& t) { return t.localPosition(); };
    const auto scale = [](Transform& t) { return t.localScale(); };
    // The child starts at world (10, 1, 0), local (0, 1, 0) and scale (1, 1, 1). DOMove to (12, 2,
    // 2) is thus at (11, 1.5, 1) halfway, and DOLocalMoveX to 2 is at local (1, 1, 0). Each
    // expected value is the whole vector, so the axes a tween does not name must keep their start.
    const Case cases[] = {
        {"DOMove",
         [](Transform& t) {
             return DOMove(t, {12, 2, 2}, 1);
         },
         world_,
         {11, 1.5f, 1}},
        {"DOMoveX", [](Transform& t) { return DOMoveX(t, 12, 1); }, world_, {11, 1, 0}},
        {"DOMoveY", [](Transform& t) { return DOMoveY(t, 3, 1); }, world_, {10, 2, 0}},
        {"DOMoveZ", [](Transform& t) { return DOMoveZ(t, -2, 1); }, world_, {10, 1, -1}},
        {"DOLocalMove",
         [](Transform& t) {
             return DOLocalMove(t, {2, 2, 2}, 1);
         },
         local,
         {1, 1.5f, 1}},
        {"DOLocalMoveX", [](Transform& t) { return DOLocalMoveX(t, 2, 1); }, local, {1, 1, 0}},
        {"DOLocalMoveY", [](Transform& t) { return DOLocalMoveY(t, 0, 1); }, local, {0, 0.5f, 0}},
        {"DOLocalMoveZ", [](Transform& t) { return DOLocalMoveZ(t, 4, 1); }, local, {0, 1, 2}},
        {"DOScale uniform", [](Transform& t) { return DOScale(t, 3.0f, 1); }, scale, {2, 2, 2}},
        {"DOScale vector", [](Transform& t) { return DOScale(t, Vector3(3, 1, 0), 1); }, scale, {2, 1, 0.5f}},
        {"DOScaleX", [](Transform& t) { return DOScaleX(t, 3, 1); }, scale, {2, 1, 1}},
        {"DOScaleY", [](Transform& t) { return DOScaleY(t, 0, 1); }, scale, {1, 0.5f, 1}},
        {"DOScaleZ", [](Transform& t) { return DOScaleZ(t, 2, 1); }, scale, {1, 1, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& parent = GameObject::Create("parent");
        // The offset keeps world and local x apart: a world move that wrote local values would
        // miss by 10.
        parent.transform().SetPosition({10, 0, 0});
        auto& child = parent.CreateChild("child");
        child.transform().SetLocalPosition({0, 1, 0});
        PlayHalf(c.make(child.transform()));
        ExpectVec(c.read(child.transform()), c.half);
        Destroy(parent);
    }
}

TEST_F(TransformTweens, EulerRotationTakesTheShortestWay) {
    auto& o = GameObject::Create("o");
    // The short way from 350 to 10 degrees is 20 degrees through 0, so the middle is the identity.
    // Interpolating the plain numbers would pass through 180.
    o.transform().SetEulerAngles({0, 350, 0});
    PlayHalf(DORotate(o.transform(), {0, 10, 0}, 1));
    EXPECT_LT(math::Angle(o.transform().rotation(), math::Identity()), 0.01f);
    world.StepSeconds(0.5, kQuarter);
    EXPECT_LT(math::Angle(o.transform().rotation(), math::Euler(0, 10, 0)), 0.01f);
}

TEST_F(TransformTweens, LocalEulerAndQuaternionRotations) {
    auto& parent = GameObject::Create("parent");
    // The parent's yaw enters the world rotation but not the local one, so a tween working in
    // world space would fail the check below.
    parent.transform().SetEulerAngles({0, 90, 0});
    auto& child = parent.CreateChild("child");
    PlayHalf(DOLocalRotate(child.transform(), {0, 0, 40}, 1));
    EXPECT_LT(math::Angle(child.transform().localRotation(), math::Euler(0, 0, 20)), 0.01f);

    auto& o = GameObject::Create("o");
    const Quaternion end = math::Euler(0, 120, 0);
    PlayHalf(DORotateQuaternion(o.transform(), end, 1));
    EXPECT_NEAR(math::Angle(o.transform().rotation(), math::Identity()), 60, 0.05f);
    world.StepSeconds(0.5, kQuarter);
    EXPECT_LT(math::Angle(o.transform().rotation(), end), 0.01f);
}

TEST_F(TransformTweens, LookAtWithAndWithoutAnAxisConstraint) {
    auto& free = GameObject::Create("free");
    auto& yawOnly = GameObject::Create("yawOnly");
    yawOnly.transform().SetEulerAngles({30, 0, 0});
    // From the origin this point lies to the right and 45 degrees up. The free look has to pitch
    // as well, while the one held to yaw turns 90 degrees and keeps its pitch of 30.
    const Vector3 point{4, 4, 0};
    auto a = DOLookAt(free.transform(), point, 1);
    auto b = DOLookAt(yawOnly.transform(), point, 1, AxisConstraint::Y);
    // No linear ease is set here, as only the end after the full second is compared.
    world.Step(kQuarter);
    world.StepSeconds(1, kQuarter);
    ExpectVec(free.transform().forward(), math::Normalized(point));
    EXPECT_NEAR(yawOnly.transform().eulerAngles().y, 90, 0.01f);
    EXPECT_NEAR(yawOnly.transform().eulerAngles().x, 30, 0.01f);
    EXPECT_FALSE(a.IsActive() || b.IsActive());
}

TEST_F(TransformTweens, BodyMovesGoThroughTheBodyNotTheTransform) {
    auto& o = GameObject::Create("door");
    auto& body = o.AddComponent<FakeBody>();
    PlayHalf(DOMove(body, {0, 4, 0}, 1));
    ExpectVec(body.position, {0, 2, 0});
    ExpectVec(o.transform().position(), {0, 0, 0});
    // Finishes the move at y = 4, which the x tween after it must keep.
    world.StepSeconds(0.5, kQuarter);
    PlayHalf(DOMoveX(body, 2, 1));
    ExpectVec(body.position, {1, 4, 0});
    world.StepSeconds(0.5, kQuarter);
    PlayHalf(DORotate(body, {0, 90, 0}, 1));
    EXPECT_LT(math::Angle(body.rotation, math::Euler(0, 45, 0)), 0.01f);
    // The turn is only half done, so without the destroy the body would still get calls for
    // another 0.5 s.
    Destroy(o);
    world.Step(kQuarter);  // still moved in the tween phase, then destroyed
    const int moves = FakeBody::moves;
    world.StepSeconds(1, kQuarter);
    EXPECT_EQ(FakeBody::moves, moves);
}

TEST_F(TransformTweens, ColorAndVectorGetterSetterTweens) {
    Color color{0, 0, 0, 1};
    Vector2 anchor{0, 0};
    // Both tweens are made in the same frame, so the PlayHalf of the second brings this one to its
    // middle too; it needs its own linear ease for that.
    Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color{1, 0.5f, 0, 0}, 1)
        .SetEase(Ease::Linear);
    PlayHalf(Tweens::To([&] { return anchor; }, [&](Vector2 v) { anchor = v; }, Vector2(100, -50), 1));
    EXPECT_EQ(color, (Color{0.5f, 0.25f, 0, 0.5f}));
    EXPECT_EQ(anchor, Vector2(50, -25));
}
