/*
 * Checks the camera's conversions between world and screen, and which camera counts as the main
 * one. The fixture fixes the screen at 540 by 960 and loads a scene with one camera, so expected
 * pixels can be worked out by hand. Screen points have their origin at the bottom left and carry
 * the distance along the view axis in z. The inverse conversions are tested by round trip, feeding
 * the result of one into the other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessWorld.h"

using namespace engine;
using engine::testing::HeadlessWorld;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct CameraFixture : ::testing::Test {
    HeadlessWorld world;
    Camera* camera = nullptr;
    // The screen size is set before the scene loads. The scene owns the camera, and the pointer is
    // kept for the tests.
    void SetUp() override {
        Screen::SetSize(540, 960);
        world.LoadScene("cam", [&](Scene& s) {
            auto& go = s.CreateGameObject("Main Camera");
            camera = &go.AddComponent<Camera>();
        });
    }
};

}  // namespace

TEST_F(CameraFixture, PointOnTheAxisLandsInTheCentreWithItsDistance) {
    camera->transform().SetPosition({1, 2, 3});
    Vector3 s = camera->WorldToScreenPoint({1, 2, 13});
    ExpectNear(s, {270, 480, 10});
}

TEST_F(CameraFixture, TopEdgeOfTheVerticalFieldOfViewIsTheTopOfTheScreen) {
    camera->SetFieldOfView(70);
    float d = 8;
    // Half of the 70 degree field lies above the axis, so at distance 8 the top edge is at tan 35
    // * 8, about 5.6. The side edge is that times 540 / 960, about 3.15.
    float y = std::tan(35 * math::Deg2Rad) * d;
    float x = y * 540.0f / 960.0f;
    ExpectNear(camera->WorldToScreenPoint({x, y, d}), {540, 960, d}, 1e-2f);
    ExpectNear(camera->WorldToScreenPoint({-x, -y, d}), {0, 0, d}, 1e-2f);
}

TEST_F(CameraFixture, ScreenToWorldInvertsWorldToScreenForTurnedCameras) {
    struct Case {
        bool ortho;
        Vector3 position, euler, point;
    };
    const Case cases[] = {
        {false, {0, 10, -8}, {50, 0, 0}, {1.5f, 0, 2}},
        {false, {-3, 4, 5}, {20, 135, 10}, {-6, 1, 0.5f}},
        {true, {0, 10, -8}, {45, 30, 0}, {2, -1, 3}},
    };
    for (const auto& c : cases) {
        camera->orthographic = c.ortho;
        camera->transform().SetPosition(c.position);
        camera->transform().SetEulerAngles(c.euler);
        Vector3 screen = camera->WorldToScreenPoint(c.point);
        EXPECT_GT(screen.z, 0);
        ExpectNear(camera->ScreenToWorldPoint(screen), c.point);
        Ray ray = camera->ScreenPointToRay(screen);
        // The point's distance along the ray, found by projection. Going that far along the ray
        // returns to the point only if the ray really passes through it.
        float along = glm::dot(c.point - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), c.point);
    }
}

TEST_F(CameraFixture, OrthographicSizeIsHalfTheViewHeight) {
    camera->orthographic = true;
    camera->orthographicSize = 4;
    ExpectNear(camera->WorldToScreenPoint({0, 4, 1}), {270, 960, 1});
    // Half the height is 4, so half the width is 4 * 0.5625 = 2.25. The depths 1 and 7 differ to
    // show that distance does not scale the picture.
    ExpectNear(camera->WorldToScreenPoint({4 * 540.0f / 960.0f, 0, 7}), {540, 480, 7});
}

TEST_F(CameraFixture, ViewportRectMapsIntoItsPartOfTheScreen) {
    camera->rect = {0.5f, 0, 0.5f, 0.5f};
    // The rect covers pixels 270 to 540 across and 0 to 480 up, so the axis lands at its middle,
    // (405, 240), not at the middle of the screen.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 5}), {405, 240, 5});
    EXPECT_FLOAT_EQ(camera->aspect(), 270.0f / 480.0f);
}

TEST_F(CameraFixture, MainPrefersTheMainCameraNameThenLowestDepth) {
    auto& other = world.activeScene().CreateGameObject("Other").AddComponent<Camera>();
    // Lower than the third camera's -1, so it wins once the named camera is disabled; until then
    // the name outranks depth.
    other.depth = -5;
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    auto& third = world.activeScene().CreateGameObject("Third").AddComponent<Camera>();
    third.depth = -1;
    EXPECT_EQ(Camera::main(), &other);
    Destroy(other.gameObject());
    // The destroyed camera is given a step to leave the scene before the choice is checked again.
    world.Step();
    EXPECT_EQ(Camera::main(), &third);
}
