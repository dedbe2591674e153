// Camera following and field-of-view changes, on a camera built by code.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Game/CameraLogic/CameraFollow.h"
#include "game/Game/CameraLogic/CameraScale.h"

using engine::Vector3;
using Game::CameraLogic::CameraFollow;
using Game::CameraLogic::CameraScale;

namespace {

// A camera at the origin with both camera components, plus a target that a test assigns itself.
// Following starts only once Target is set, so tests can also look at the camera without one.
struct CameraRig : ::testing::Test {
    engine::testing::HeadlessWorld world;
    CameraFollow* follow = nullptr;
    CameraScale* scale = nullptr;
    engine::Camera* camera = nullptr;
    engine::Transform* target = nullptr;

    void SetUp() override {
        world.LoadScene("camera", [this](engine::Scene& scene) {
            auto& cam = scene.CreateGameObject("Main Camera");
            camera = &cam.AddComponent<engine::Camera>();
            camera->SetFieldOfView(60);
            follow = &cam.AddComponent<CameraFollow>();
            // Away from zero on two axes, so the distance to the goal starts at about 12.8 units
            // and the steps are large enough to measure.
            follow->offset = Vector3(0, 10, -8);
            scale = &cam.AddComponent<CameraScale>();
            scale->camera = camera;
            target = &scene.CreateGameObject("Hero").transform();
        });
    }
    Vector3 Camera() const { return camera->transform().position(); }
    // Exactly one physics step (0.02 s).
    void FixedStep() { world.Step(0.02); }
};

}  // namespace

TEST_F(CameraRig, EachPhysicsStepCoversLerpValueOfTheWayToTheStillTarget) {
    follow->Target = target;
    const Vector3 goal = target->position() + follow->offset;
    float distance = glm::length(goal - Camera());
    for (int i = 0; i < 4; ++i) {
        FixedStep();
        const float next = glm::length(goal - Camera());
        // A step covers 0.3 of what is left, so 0.7 remains: about 12.81, then 8.96, 6.27, 4.39
        // and 3.07. The ratio holds only while the target stands still.
        EXPECT_NEAR(next, distance * 0.7f, 1e-4f);
        distance = next;
    }
}

TEST_F(CameraRig, SideOffsetRequestsAreClampedThenApproachedAndRelaxWhileFollowing) {
    follow->AddSideOffset(Vector3(5, 0, -5));
    // The request of 5 is cut to 0.15 and the one of -5 to -0.15, so each axis is limited on its
    // own and keeps its sign.
    EXPECT_NEAR(follow->SideOffset().x, 0.15f, 1e-6f);
    EXPECT_NEAR(follow->SideOffset().z, -0.15f, 1e-6f);
    FixedStep();  // no target: the lean keeps its value
    EXPECT_NEAR(follow->SideOffset().x, 0.15f, 1e-6f);
    follow->Target = target;
    FixedStep();
    // With a target, one step takes a tenth off the lean: 0.15 times 0.9 is 0.135.
    EXPECT_NEAR(follow->SideOffset().x, 0.135f, 1e-6f);
}

TEST_F(CameraRig, SetTargetGlidesToWhereTheTargetWasAndThenFollowsIt) {
    follow->SetTargetImmediately(*target);
    EXPECT_EQ(Camera(), follow->offset);
    auto& other = world.activeScene().CreateGameObject("Other").transform();
    other.SetPosition(Vector3(4, 0, 2));
    follow->SetTarget(other, 0.5f);
    world.Step();
    // Target stays empty during the glide, so the usual following cannot pull the camera off its
    // path.
    EXPECT_EQ(follow->Target.Get(), nullptr);
    other.SetPosition(Vector3(-3, 0, 9));  // ignored during the glide
    world.StepSeconds(0.5);
    EXPECT_EQ(follow->Target.Get(), &other);
    EXPECT_LT(glm::length(Camera() - (Vector3(4, 0, 2) + follow->offset)), 0.6f);  // one lerp step at most
    world.StepSeconds(1);
    // One second holds about 50 physics steps, and 0.7 to the 50th power leaves practically
    // nothing of the roughly 9.9 units between the two places.
    EXPECT_LT(glm::length(Camera() - (Vector3(-3, 0, 9) + follow->offset)), 0.01f);
}

TEST_F(CameraRig, ScaleAndReturnToPreviousPeaksAtHalfTimeAndEndsWhereItStarted) {
    scale->ScaleAndReturnToPrevious(67.5f, 0.75f);
    // A frame of zero length lets the change begin without using up any of its time, so the next
    // nine frames end exactly at the half.
    world.Step(0.0);
    world.StepSeconds(0.375, 0.375 / 9);
    EXPECT_NEAR(scale->CurrentScale(), 67.5f, 1e-3f);
    world.StepSeconds(0.375, 0.375 / 9);
    // Back to the 60 degrees set in SetUp(), the value the camera had when the change was asked
    // for.
    EXPECT_NEAR(scale->CurrentScale(), 60.0f, 1e-3f);
}
