/*
 * Connects two bodies with a ConfigurableJoint and checks how far the second can stray from the
 * place it had when it was connected. That place is the rest pose: motion limits are measured from
 * it, so where a body stands before SetConnectedBody matters. The first body is kinematic in these
 * tests, so it holds still or follows MovePosition while the joint pulls the other. The checks
 * compare positions after a known number of steps.
 */
#include <gtest/gtest.h>

#include "engine/physics/ConfigurableJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;
using engine::testing::HeadlessWorld;

namespace {

class JointTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadScene("joints", [](Scene&) {});
    }

    // A kinematic anchor body at 'at' with a joint to a dynamic ball one metre below it.
    ConfigurableJoint& Hanging(Vector3 at, Rigidbody*& ball) {
        Rigidbody& anchor = BoxBody("anchor", at, Vector3(0.2f));
        anchor.SetIsKinematic(true);
        // Placed before it is connected, so the joint takes one metre below as its rest pose. The
        // caller's pointer is set here.
        ball = &Ball("ball", at + Vector3(0, -1, 0), 0.2f);
        auto& joint = anchor.gameObject().AddComponent<ConfigurableJoint>();
        joint.SetConnectedBody(ball);
        return joint;
    }
    HeadlessWorld world;
};

}  // namespace

TEST_F(JointTest, LimitedMotionKeepsTheBodyWithinTheLimitAndFreeLetsItGo) {
    Rigidbody* ball = nullptr;
    ConfigurableJoint& joint = Hanging(Vector3(0, 10, 0), ball);
    joint.SetAllMotions(ConfigurableJointMotion::Locked);
    // Must follow SetAllMotions, which would put y back to Locked.
    joint.SetYMotion(ConfigurableJointMotion::Limited);
    // Half a metre of travel from y = 9, so gravity takes the ball down to 8.5.
    joint.SetLinearLimit({0.5f});
    Steps(world, 100);
    // Hangs at the bottom of its half-metre travel.
    EXPECT_NEAR(ball->transform().position().y, 8.5f, 0.03f);
    EXPECT_NEAR(ball->transform().position().x, 0, 0.01f);

    joint.SetYMotion(ConfigurableJointMotion::Free);
    Steps(world, 25);
    EXPECT_LT(ball->transform().position().y, 7.5f);
    EXPECT_NEAR(ball->transform().position().x, 0, 0.01f) << "other axes stay locked";
}

TEST_F(JointTest, ReleasingTheConnectionLetsTheBodyFall) {
    Rigidbody* ball = nullptr;
    ConfigurableJoint& joint = Hanging(Vector3(0, 10, 0), ball);
    // Limited with no limit given allows no travel, so the ball stays at y = 9.
    joint.SetAllMotions(ConfigurableJointMotion::Limited);
    Steps(world, 20);
    EXPECT_NEAR(ball->transform().position().y, 9, 0.02f);
    joint.SetConnectedBody(nullptr);
    joint.SetAllMotions(ConfigurableJointMotion::Free);
    Steps(world, 25);
    EXPECT_LT(ball->transform().position().y, 8);
}

TEST_F(JointTest, BodyJoinedAtZeroRangeFollowsALeaderMovingFiveMetresPerSecond) {
    Floor();
    Rigidbody& leader = BoxBody("leader", Vector3(0, 1, 0), Vector3(0.8f));
    leader.SetIsKinematic(true);
    Rigidbody& follower = BoxBody("follower", Vector3(0, 1, 1.2f), Vector3(0.8f), 3);
    auto& joint = leader.gameObject().AddComponent<ConfigurableJoint>();
    joint.SetConnectedBody(&follower);
    joint.SetAllMotions(ConfigurableJointMotion::Limited);
    Steps(world, 1);
    // Measured after one step, so settling into the joint is not counted as lag.
    const Vector3 offset = follower.transform().position() - leader.transform().position();

    float worst = 0;
    for (int i = 0; i < 500; ++i) {  // 10 s at 5 m/s along x
        leader.MovePosition(leader.position() + Vector3(0.1f, 0, 0));
        Steps(world, 1);
        // Covers lag, sway and sag at once; the follower's underside is 0.6 m above the floor, so
        // the joint carries its weight.
        Vector3 error = follower.transform().position() - leader.transform().position() - offset;
        worst = std::max(worst, glm::length(error));
    }
    EXPECT_NEAR(leader.transform().position().x, 50, 1e-3);
    EXPECT_LT(worst, 0.03f);
}

TEST_F(JointTest, JoinedBodiesDoNotCollide) {
    Rigidbody& a = BoxBody("a", Vector3(0, 5, 0));
    a.SetIsKinematic(true);
    Rigidbody& b = BoxBody("b", Vector3(0, 5.5f, 0));  // overlapping a by half a metre
    b.SetUseGravity(false);
    auto& joint = a.gameObject().AddComponent<ConfigurableJoint>();
    joint.SetConnectedBody(&b);
    joint.SetAllMotions(ConfigurableJointMotion::Locked);
    Steps(world, 20);
    EXPECT_NEAR(b.transform().position().y, 5.5f, 0.01f) << "not pushed out of a";
}

// A body placed by code in the same frame its joint is connected is held where it was
// placed, not where the last step left it.
TEST_F(JointTest, AConnectionMadeAfterATeleportAnchorsAtTheNewPose) {
    Rigidbody& leader = BoxBody("leader", Vector3(0, 5, 0), Vector3(0.4f));
    leader.SetIsKinematic(true);
    Rigidbody& carried = BoxBody("carried", Vector3(3, 5, 0), Vector3(0.4f));
    carried.SetUseGravity(false);
    auto& joint = leader.gameObject().AddComponent<ConfigurableJoint>();
    Steps(world, 2);

    // No step between this and the connection: a joint using the pose of the last step would drag
    // the body back to (3, 5, 0), over 3 m away.
    carried.transform().SetPosition(Vector3(0, 5, 1));
    joint.SetConnectedBody(&carried);
    joint.SetAllMotions(ConfigurableJointMotion::Limited);
    Steps(world, 30);
    EXPECT_NEAR(glm::length(carried.transform().position() - Vector3(0, 5, 1)), 0, 0.01f);
}
