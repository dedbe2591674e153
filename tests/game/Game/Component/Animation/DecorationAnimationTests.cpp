// The decorative pulse and spin with their defaults.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/tween/TweenManager.h"
#include "game/Game/Component/Animation/_3D/EndlessBounceAnimation.h"
#include "game/Game/Component/Animation/_3D/EndlessRotationAnimation.h"

using Game::Component::Animation::_3D::EndlessBounceAnimation;
using Game::Component::Animation::_3D::EndlessRotationAnimation;

// Checks two endless tweened decorations by stepping time in small fixed frames and sampling the
// transform at chosen moments. Both tests carry one running clock through all their samples, so a
// later sample also proves that the motion kept its pace. The pulse test then destroys its object
// and checks that the tween count falls.
TEST(EndlessBounceAnimation, PulsesEveryEightTenthsOfASecondUntilItsObjectGoes) {
    engine::testing::HeadlessWorld world;
    engine::GameObject* lantern = nullptr;
    world.LoadScene("pulse", [&](engine::Scene& scene) {
        lantern = &scene.CreateGameObject("Lantern");
        lantern->AddComponent<EndlessBounceAnimation>();
    });
    // The pulse starts at the first tween update after the scene's first frame.
    struct Sample {
        double at;  // seconds since that start
        float scale;
    };
    // Troughs fall at odd multiples of 0.4 s and full size at multiples of 0.8 s. The sample at
    // 8.4 s is ten and a half pulses in, which would expose drift or a stop.
    const Sample samples[] = {{0.4, 0.85f}, {0.8, 1.0f}, {1.2, 0.85f}, {1.6, 1.0f}, {8.4, 0.85f}};
    double now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        // The small margin absorbs rounding in the summed time, which could otherwise add a frame:
        // 0.4 s must take exactly 8 frames.
        for (; now < s.at - 1e-9; now += 0.05) world.Step(0.05);  // frames are clamped to 1/3 s
        EXPECT_NEAR(lantern->transform().localScale().x, s.scale, 0.01f);
        EXPECT_FLOAT_EQ(lantern->transform().localScale().x, lantern->transform().localScale().z);
    }
    // Compared with the later count instead of zero, so the check does not depend on other tweens
    // that may be running.
    const size_t before = engine::TweenManager::Instance().ActiveCount();
    engine::Destroy(lantern);
    world.StepFrames(2);
    EXPECT_LT(engine::TweenManager::Instance().ActiveCount(), before);
}

TEST(EndlessRotationAnimation, TurnsFullyInTwelveSecondsAboutItsOwnAxis) {
    engine::testing::HeadlessWorld world;
    engine::GameObject* wheel = nullptr;
    world.LoadScene("spin", [&](engine::Scene& scene) {
        wheel = &scene.CreateGameObject("Wheel");
        wheel->transform().SetLocalEulerAngles({90, 0, 0});  // its own up now points along world -Z
        wheel->AddComponent<EndlessRotationAnimation>();
    });
    const engine::Quaternion start = wheel->transform().localRotation();
    struct Sample {
        double seconds;
        float degrees;
    };
    // A full turn in 12 s is 30 degrees a second, so 3 s gives 90.
    const Sample samples[] = {{3, 90}, {6, 180}, {12, 360}};
    double now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.seconds);
        for (; now < s.seconds - 1e-9; now += 0.05) world.Step(0.05);
        // Removes the starting tilt, leaving the turn expressed in the wheel's own axes.
        const engine::Quaternion turned = glm::inverse(start) * wheel->transform().localRotation();
        // A quaternion's w is the cosine of half the angle. Its sign is dropped because q and -q
        // are the same rotation, and the cap at 1 keeps rounding from making acos return NaN.
        const float angle = glm::degrees(2 * std::acos(std::min(1.0f, std::fabs(turned.w))));
        // The angle above lies between 0 and 180, so a full turn of 360 is expected to read as 0.
        const float expected = s.degrees > 180 ? 360 - s.degrees : s.degrees;
        EXPECT_NEAR(angle, expected, 0.5f);
        // About the object's own up axis, whatever the object's tilt.
        if (s.degrees == 90) {
            // For 90 degrees about the object's own Y, the y part is sin 45, about 0.707; a turn
            // about another axis would put it elsewhere.
            EXPECT_NEAR(std::fabs(turned.y), std::sin(glm::radians(45.0f)), 1e-3f);
        }
    }
}
