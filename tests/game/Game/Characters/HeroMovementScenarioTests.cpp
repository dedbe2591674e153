// The heroes of the real levels walked through the real joystick.
#include <gtest/gtest.h>

#include "tests/game/Game/Characters/HeroScenario.h"

using engine::Vector2;
using engine::Vector3;
using herotest::HeroScenario;
namespace math = engine::math;

namespace {

float HorizontalSpeed(const Vector3& v) {
    return glm::length(Vector2(v.x, v.z));
}

herotest::VelocityProbe& Probe(Game::Characters::HeroRoot& hero) {
    return hero.gameObject().AddComponent<herotest::VelocityProbe>();
}

// The yaw the hero faces, in degrees.
float Yaw(Game::Characters::HeroRoot& hero) {
    return hero.transform().eulerAngles().y;
}

}  // namespace

TEST(HeroRegistry, HeroesOfTheLevelRegisterInOrderAndTheWaitingOneStaysOut) {
    HeroScenario game(1);
    auto& heroes = game.Heroes();
    ASSERT_EQ(heroes.Count(), 2);
    EXPECT_EQ(heroes.Items()[0], &game.Hero("HeroBlue"));
    EXPECT_EQ(heroes.Items()[1], &game.Hero("HeroRed"));
    EXPECT_FALSE(heroes.Contains(&game.Hero("HeroGreen")));
    EXPECT_EQ(heroes.SelectedHero(), &game.Hero("HeroBlue"));
    EXPECT_EQ(game.Switch().SelectedRoot(), &game.Hero("HeroBlue"));
    // The selected hero walks by the joystick, the others follow; the waiting one may not move.
    EXPECT_EQ(game.Hero("HeroBlue").Movement()->CurrentMove(),
              game.Hero("HeroBlue").Movement()->manualMove.Get());
    EXPECT_EQ(game.Hero("HeroRed").Movement()->CurrentMove(), game.Hero("HeroRed").Movement()->aiMove.Get());
    EXPECT_FALSE(game.Hero("HeroGreen").Movement()->aiMove->CanMove);
    // The camera was put on the selected hero at once.
    EXPECT_EQ(game.Follow().Target.Get(), &game.Hero("HeroBlue").transform());
}

TEST(HeroManualMove, ADeflectionOfExactlyTheThresholdDoesNotWalkALargerOneDoes) {
    HeroScenario game(0);
    auto& hero = game.Hero("Hero");
    auto* manual = hero.Movement()->manualMove.Get();
    auto& probe = Probe(hero);
    game.Push({20, 0});
    const float deflection = glm::length(game.Joystick().Direction2D());
    ASSERT_GT(deflection, 0.0f);

    manual->minJoystickOffset = deflection;  // exactly at the threshold
    game.world.StepFrames(6);
    EXPECT_FALSE(manual->Moving());
    EXPECT_LT(HorizontalSpeed(probe.velocity), 1e-3f);

    manual->minJoystickOffset = std::nextafter(deflection, 0.0f);
    game.world.StepFrames(6);
    EXPECT_TRUE(manual->Moving());
    EXPECT_NEAR(HorizontalSpeed(probe.velocity), deflection * 5, 1e-4f);
}

TEST(HeroManualMove, FullDeflectionWalksAtDefaultSpeedTimesModifierAndReleaseStops) {
    HeroScenario game(0);
    auto& hero = game.Hero("Hero");
    hero.Stats()->SpeedModifier = 0.5f;
    auto& probe = Probe(hero);
    game.Push({0, 400});  // far up: full deflection towards +Z
    game.world.StepFrames(4);
    EXPECT_NEAR(probe.velocity.x, 0.0f, 1e-5f);
    EXPECT_NEAR(probe.velocity.z, 2.5f, 1e-5f);

    game.Release();
    game.world.StepFrames(2);  // at least one physics step
    EXPECT_LT(glm::length(probe.velocity), 1e-4f);
    EXPECT_FALSE(hero.Movement()->manualMove->Moving());
}

TEST(HeroManualMove, TurningFollowsRotationLerpAndInverseRotation) {
    struct Case {
        float rotationLerp;
        bool inverse;
        float expectedYaw;  // after the first steps of a walk to the right (+X)
    };
    const Case cases[] = {
        {0.0f, false, 90.0f},  // faces the walking direction on the first step
        {0.0f, true, 270.0f},  // walks right, faces left
        {1.0f, false, 0.0f},   // never turns from its start facing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "RotationLerp " << c.rotationLerp << " inverse " << c.inverse);
        HeroScenario game(0);
        auto& hero = game.Hero("Hero");
        hero.Stats()->RotationLerp = c.rotationLerp;
        hero.Movement()->InverseMove(c.inverse);
        game.Press();
        game.Drag({400, 0});
        game.world.StepFrames(2);
        EXPECT_NEAR(math::DeltaAngle(Yaw(hero), c.expectedYaw), 0.0f, 0.5f);
        EXPECT_GT(game.Body(hero).velocity().x, 4.0f);  // walks right either way
    }
}

TEST(HeroManualMove, MoveAbilityOffLeavesTheWalkSetUntilAStepWithoutNeed) {
    HeroScenario game(0);
    auto& hero = game.Hero("Hero");
    auto* manual = hero.Movement()->manualMove.Get();
    game.Push({0, 400});
    game.world.StepFrames(3);
    ASSERT_TRUE(manual->Moving());
    auto& probe = Probe(hero);

    hero.Movement()->SetMoveAbility(false);
    game.Release();
    game.world.StepFrames(2);
    EXPECT_TRUE(manual->Moving());
    EXPECT_GT(probe.velocity.z, 3.0f);  // the movement left it alone: it only slows by friction

    hero.Movement()->SetMoveAbility(true);
    game.world.StepFrames(2);
    EXPECT_FALSE(manual->Moving());
    EXPECT_LT(glm::length(probe.velocity), 1e-4f);
}

TEST(HeroManualMove, WalkingLeansTheCameraTowardsTheWalkAtMostTheBorder) {
    HeroScenario game(0);
    game.Push({400, 0});
    game.world.StepSeconds(1.0);
    const Vector3 lean = game.Follow().SideOffset();
    EXPECT_GT(lean.x, 0.5f);
    EXPECT_LE(lean.x, game.Follow().sideOffsetBorder);
}

TEST(HeroMovement, EnableFalseThenASwitchThenEnableTrueEnablesTheStrategyTheSwitchChose) {
    HeroScenario game(1);
    auto& red = game.Hero("HeroRed");
    red.Movement()->Enable(false);
    EXPECT_FALSE(red.Movement()->manualMove->enabled());
    EXPECT_FALSE(red.Movement()->aiMove->enabled());
    game.Switch().SelectNext();  // red becomes the selected hero
    EXPECT_FALSE(red.Movement()->manualMove->enabled());
    red.Movement()->Enable(true);
    EXPECT_TRUE(red.Movement()->manualMove->enabled());
    EXPECT_FALSE(red.Movement()->aiMove->enabled());
}
