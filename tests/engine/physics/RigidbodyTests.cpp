#include <gtest/gtest.h>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;
using engine::testing::HeadlessWorld;

namespace {

// Gives each test its own headless world with an empty scene already loaded, so bodies created in
// the test have a scene to join.
class RigidbodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadScene("physics", [](Scene&) {});
    }
    HeadlessWorld world;
};

}  // namespace

TEST_F(RigidbodyTest, FallsUnderGravityForAKnownTime) {
    Rigidbody& body = Ball("ball", Vector3(0, 100, 0));
    Steps(world, 50);  // one second
    // Bullet integrates velocity first, then position: y drops g*dt^2*n(n+1)/2.
    const double expectedDrop = 9.81 * 0.02 * 0.02 * 50 * 51 / 2;
    EXPECT_NEAR(body.transform().position().y, 100 - expectedDrop, 1e-3);
    // Fifty steps of 0.02 s add up to exactly g only if no linear damping slows the ball.
    EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3);
    EXPECT_FLOAT_EQ(body.transform().position().x, 0);
}

TEST_F(RigidbodyTest, VelocitySetFromCodeIsHeldOnTheNextStep) {
    Floor();
    Rigidbody& body = BoxBody("box", Vector3(0, 0.5f, 0));
    Steps(world, 30);
    // The test means nothing unless the box is really asleep first, so these preconditions are
    // fatal.
    ASSERT_TRUE(body.IsSleeping());
    ASSERT_EQ(body.velocity(), Vector3(0));

    body.SetUseGravity(false);
    // Setting a velocity has to wake the body. If the sleep check judged it by speed alone, it
    // would be put back to sleep and never move.
    body.SetVelocity(Vector3(0, 0.05f, 0));  // slower than the sleep threshold
    Steps(world, 1);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_NEAR(body.velocity().y, 0.05f, 1e-5);
    // One step at 0.05 m/s covers 0.05 * 0.02 = 0.001 m.
    EXPECT_NEAR(body.transform().position().y, 0.5f + 0.001f, 1e-4);
}

TEST_F(RigidbodyTest, BodyAtRestReportsExactlyZeroVelocityWithinTwoTenthsOfASecond) {
    Floor();
    Rigidbody& body = BoxBody("box", Vector3(0, 0.5f, 0), Vector3(1), 5);
    Steps(world, 10);  // 0.2 s
    EXPECT_TRUE(body.IsSleeping());
    // Compared exactly, not within a tolerance: a sleeping body must report true zeros, so code
    // can test for rest with ==.
    EXPECT_EQ(body.velocity(), Vector3(0));
    EXPECT_EQ(body.angularVelocity(), Vector3(0));
}

TEST_F(RigidbodyTest, KinematicAndGravitySwitchesTakeEffectOnTheNextStep) {
    Rigidbody& body = Ball("ball", Vector3(0, 10, 0));
    body.SetIsKinematic(true);
    Steps(world, 10);
    EXPECT_FLOAT_EQ(body.transform().position().y, 10);

    body.SetIsKinematic(false);
    Steps(world, 1);
    EXPECT_LT(body.transform().position().y, 10);

    body.SetUseGravity(false);
    // The ball already picked up speed in the step before. Without this reset it would keep
    // coasting down with gravity off, and the height check would fail.
    body.SetVelocity(Vector3(0));
    float y = body.transform().position().y;
    Steps(world, 10);
    EXPECT_FLOAT_EQ(body.transform().position().y, y);

    body.SetUseGravity(true);
    Steps(world, 1);
    EXPECT_LT(body.transform().position().y, y);
}

TEST_F(RigidbodyTest, ForceScaledByMassGivesLightAndHeavyBodiesTheSameVelocityChange) {
    Rigidbody& light = Ball("light", Vector3(-5, 10, 0));
    Rigidbody& heavy = Ball("heavy", Vector3(5, 10, 0));
    light.SetMass(0.5f);
    heavy.SetMass(40);
    for (Rigidbody* b : {&light, &heavy}) {
        b->SetUseGravity(false);
        // The force is 10 times the mass, 5 for the light ball and 400 for the heavy one. Both
        // accelerate at 10, which over 0.02 s gives 0.2 m/s.
        b->AddForce(Vector3(0, 0, 10) * b->mass(), ForceMode::Force);
    }
    Steps(world, 1);
    EXPECT_NEAR(light.velocity().z, 10 * 0.02f, 1e-5);
    EXPECT_NEAR(heavy.velocity().z, 10 * 0.02f, 1e-5);
    // The force lasts one step only.
    Steps(world, 1);
    // A force that was not cleared after its step would bring this to 0.4.
    EXPECT_NEAR(heavy.velocity().z, 10 * 0.02f, 1e-5);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    // For an input of 1 on a mass of 2: Force gives 1 / 2 * 0.02 = 0.01, Acceleration skips the
    // mass for 0.02, Impulse skips the time for 0.5, and VelocityChange skips both for 1.
    struct Case {
        ForceMode mode;
        float mass;
        float expected;  // velocity after one step for an input of 1
    } cases[] = {
        {ForceMode::Force, 2, 0.01f},
        {ForceMode::Acceleration, 2, 0.02f},
        {ForceMode::Impulse, 2, 0.5f},
        {ForceMode::VelocityChange, 2, 1.0f},
    };
    float x = 0;
    for (const Case& c : cases) {
        // Every case places its ball 5 m further along x, so it cannot touch one from an earlier
        // case.
        Rigidbody& b = Ball("b", Vector3(x += 5, 10, 0));
        b.SetUseGravity(false);
        b.SetMass(c.mass);
        b.AddForce(Vector3(1, 0, 0), c.mode);
        Steps(world, 1);
        EXPECT_NEAR(b.velocity().x, c.expected, 1e-5) << static_cast<int>(c.mode);
        Destroy(b.gameObject());
    }
}

TEST_F(RigidbodyTest, MovingTheTransformFromCodeMovesTheBody) {
    Rigidbody& body = Ball("ball", Vector3(0, 10, 0));
    body.SetUseGravity(false);
    // The position is written to the transform, not the body, so the step must first carry it into
    // Bullet; otherwise the old body position would overwrite it.
    body.transform().SetPosition(Vector3(3, 4, 5));
    Steps(world, 1);
    EXPECT_EQ(body.position(), Vector3(3, 4, 5));
    EXPECT_EQ(body.transform().position(), Vector3(3, 4, 5));
}

namespace {

// Code that places a body once a frame (as a glide's tween does) while a rule of the
// physics step turns it from where it stands and walks it on (as a hero's move does).
struct PlacedAndTurned : Component {
    Rigidbody* body = nullptr;
    Vector3 placement{0};
    int steps = 0;
    void FixedUpdate() override {
        ++steps;
        body->MoveRotation(math::Euler(0, 3, 0) * body->rotation());
        body->SetVelocity(Vector3(1, 0, 0));
    }
    void Update() override {
        transform().SetPosition(placement);
        transform().SetRotation(Quaternion(1, 0, 0, 0));
    }
};

}  // namespace

// A placement once a frame holds the body for every step of a frame, but a turn made from
// where the body stands replaces the placement's rotation at 60 frames a second, so it
// goes on from step to step at every rate (at 30 each further step of a frame turned the
// body back to the placement: a hero turning while it glided onto a crate joined it at
// half the angle, and pushed it another way).
TEST_F(RigidbodyTest, APlacedBodyTurnedEveryStepTurnsAsFarAtAnyFrameRate) {
    for (int rate : {60, 30, 20}) {
        SCOPED_TRACE(std::to_string(rate) + " frames a second");
        Rigidbody& body = Ball("placed" + std::to_string(rate), Vector3(0, 5, 0));
        body.SetUseGravity(false);
        auto& rule = body.gameObject().AddComponent<PlacedAndTurned>();
        rule.body = &body;
        rule.placement = Vector3(0, 5, 0);
        for (int frame = 0; frame < rate * 3 / 5; ++frame) world.Step(1.0 / rate);
        ASSERT_GE(rule.steps, 28);
        EXPECT_NEAR(math::EulerAngles(body.rotation()).y, 3.0f * rule.steps, 0.1f);
        // The position is the placement's, walked on by one step only.
        EXPECT_NEAR(body.position().x, 0.02f, 1e-4f);
        Destroy(body.gameObject());
        world.Step(1.0 / rate);
    }
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesDynamicBodies) {
    Floor();
    Rigidbody& pusher = BoxBody("pusher", Vector3(-2, 0.5f, 0));
    pusher.SetIsKinematic(true);
    Rigidbody& box = BoxBody("box", Vector3(0, 0.5f, 0));
    Steps(world, 20);
    // The box must be asleep so that the test also shows the moving kinematic body waking it.
    ASSERT_TRUE(box.IsSleeping());
    for (int i = 0; i < 50; ++i) {  // 2 m/s for 1 s
        pusher.MovePosition(pusher.position() + Vector3(0.04f, 0, 0));
        Steps(world, 1);
    }
    // 50 moves of 0.04 m take the pusher from -2 to 0. Its leading face then stands at 0.5, which
    // puts the box's centre near 1; the limit of 0.9 leaves room for a little overlap in the
    // contact.
    EXPECT_NEAR(pusher.transform().position().x, 0, 1e-4);
    EXPECT_GT(box.transform().position().x, 0.9f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
    Rigidbody& body = Ball("ball", Vector3(0, 10, 0));
    // Freezing y has to hold against gravity, which stays on here, while x remains free: 1 m/s for
    // 0.2 s gives about 0.2 m.
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body.AddForce(Vector3(1, 0, 0), ForceMode::VelocityChange);
    body.AddTorque(Vector3(0, 5, 0), ForceMode::VelocityChange);
    Steps(world, 10);
    EXPECT_FLOAT_EQ(body.transform().position().y, 10);
    EXPECT_GT(body.transform().position().x, 0.1f);
    EXPECT_EQ(body.angularVelocity(), Vector3(0));
}

TEST_F(RigidbodyTest, ChildColliderWithoutBodyJoinsTheAncestorsShape) {
    Floor();
    auto& root = GameObject::Create("root");
    root.transform().SetPosition(Vector3(0, 3, 0));
    auto& foot = root.CreateChild("foot");
    // The foot's centre is 1 m below the root and its box reaches another 0.5 m down, so on the
    // floor the root ends at 1.5 and the foot at 0.5.
    foot.transform().SetLocalPosition(Vector3(0, -1, 0));
    auto& footCollider = foot.AddComponent<BoxCollider>();
    // Added after the child's collider on purpose: the new body must find and adopt a collider
    // that already exists further down the hierarchy.
    Rigidbody& body = root.AddComponent<Rigidbody>();
    EXPECT_EQ(footCollider.attachedRigidbody(), &body);
    Steps(world, 100);
    // The body rests on its child's box: its origin stays one metre above the box's base.
    EXPECT_NEAR(root.transform().position().y, 1.5f, 0.05f);
    EXPECT_NEAR(foot.transform().position().y, 0.5f, 0.05f);
}
