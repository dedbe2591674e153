// The screen arrow on the real game scene: when it shows (level 2, blue and red), and
// where it sits and how it turns for targets on, off and behind the screen.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "game/Game/Environment/Areas/ShipmentArea.h"
#include "game/Game/Environment/Services/FollowPointerService.h"
#include "game/Lanternfall/Project/Game/UI/UIFollowArrow.h"
#include "tests/game/Game/InteractiveObjects/CarryScenario.h"

using carrytest::CarryScenario;
using engine::Vector2;
using engine::Vector3;
using Lanternfall::Project::Game::UI::UIFollowArrow;

namespace {

constexpr Vector2 kUp{0, 1};
constexpr Vector2 kRight{1, 0};

UIFollowArrow& Arrow(CarryScenario& game) {
    return game.Scene().Resolve<UIFollowArrow>();
}
bool ArrowShown(CarryScenario& game) {
    return Arrow(game).arrowImage && Arrow(game).arrowImage->enabled();
}
// Level 1's hero takes its crate, a necessary one, and the arrow shows.
void TakeTheCrate(CarryScenario& game, Game::Characters::HeroRoot& hero) {
    ASSERT_TRUE(game.WalkIntoHold(hero, kUp));
    game.world.StepSeconds(1.2);
    ASSERT_TRUE(ArrowShown(game));
}

}  // namespace

TEST(UIFollowArrow, ShowsWhileTheSelectedHeroHoldsANecessaryObject) {
    CarryScenario game(1);
    auto& blue = game.Hero("HeroBlue");
    auto& red = game.Hero("HeroRed");
    auto& crate = game.Object("CrateWest");  // necessary, 3.3 m ahead of blue
    const auto neededCrate = [&] {           // to red's right
        game.Place(
            "prefabs/SmallCrate", red.transform().position() + Vector3(1.3f, 0.22f, 0),
            [](engine::GameObject& copy) {
                copy.GetComponent<Game::InteractiveObjects::InteractiveObjectRoot>()->isNecessaryObject =
                    true;
            });
    };
    ASSERT_TRUE(crate.IsNecessaryObject());
    std::vector<Game::Environment::Areas::ShipmentArea*> areas;
    game.world.activeScene().FindObjectsOfType(areas, true);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(Arrow(game).FollowTarget.Get(), &areas[0]->transform());  // the area started and set it

    struct Step {
        const char* name;
        std::function<void()> act;
        bool shown;
    };
    const auto nextToBlue = [&] {  // close enough that neither follows the other
        red.transform().SetPosition(blue.transform().position() + Vector3(1.5f, 0, -1));
        game.world.StepFrames(2);
    };
    const Step steps[] = {
        {"level start", [] {}, false},
        {"blue's capture under way", [&] { ASSERT_TRUE(game.WalkIntoHold(blue, kUp)); }, false},
        {"switch to red during blue's delay",
         [&] {
             game.Switch().SelectNext();
             nextToBlue();
         },
         false},
        {"blue, following, completes its hold", [&] { game.world.StepSeconds(1.2); }, false},
        {"back to blue, carrying", [&] { game.Switch().SelectNext(); }, true},
        {"switch to red, who holds nothing",
         [&] {
             game.Switch().SelectNext();
             game.world.StepSeconds(1);
         },
         false},
        {"red takes a sack that is not needed",
         [&] {
             auto& sack = game.Spawn("prefabs/Sack", red.transform().position() + Vector3(0, 0.17f, 1.3f));
             ASSERT_FALSE(sack.IsNecessaryObject());
             ASSERT_TRUE(game.WalkIntoHold(red, kUp));
             game.world.StepSeconds(1.2);
         },
         false},
        {"back to blue, still carrying", [&] { game.Switch().SelectNext(); }, true},
        {"blue drops", [&] { game.Drop(); }, false},
        {"red, selected again, drops the sack and starts taking a needed crate",
         [&] {
             game.Switch().SelectNext();
             game.world.StepSeconds(1);
             game.Drop();
             neededCrate();
             ASSERT_TRUE(game.WalkIntoHold(red, kRight));
         },
         false},
        {"to blue and back to red, still in its delay",
         [&] {
             game.Switch().SelectNext();
             game.world.Step();
             game.Switch().SelectNext();
             game.world.Step();
         },
         true},
        {"red's hold complete", [&] { game.world.StepSeconds(1.2); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(ArrowShown(game), s.shown);
    }
    EXPECT_EQ(Arrow(game).Follower.Get(), &red.transform());
}

// A hold destroyed under the hero leaves it with nothing to name in the loss it reports.
TEST(UIFollowArrow, HidesWhenTheHoldOfTheCarriedNecessaryObjectIsDestroyed) {
    CarryScenario game(0);
    auto& hero = game.Hero("Hero");
    ASSERT_NO_FATAL_FAILURE(TakeTheCrate(game, hero));
    engine::Destroy(hero.Capture()->CurrentHold()->gameObject());
    game.world.StepFrames(2);
    EXPECT_FALSE(hero.Capture()->HasCapturedObject());
    EXPECT_FALSE(ArrowShown(game));
}

// A target exactly the border's width from an edge is off screen; off screen the arrow is
// clamped into the border.
TEST(UIFollowArrow, PlacesTargetsOnTheBorderAsOffScreenAndClampsThem) {
    const Vector2 screen{540, 960};
    const float b = 100;
    struct Case {
        const char* name;
        Vector3 point;
        bool offScreen;
        Vector2 at;
    };
    const Case cases[] = {
        {"inside", {270, 480, 10}, false, {270, 480}},
        {"just inside the left border", {100.5f, 480, 10}, false, {100.5f, 480}},
        {"on the left border", {100, 480, 10}, true, {100, 480}},
        {"on the right border", {440, 300, 10}, true, {440, 300}},
        {"on the bottom border", {270, 100, 10}, true, {270, 100}},
        {"on the top border", {270, 860, 10}, true, {270, 860}},
        {"far up and right", {900, 2000, 10}, true, {440, 860}},
        {"far left and down", {-300, -50, 10}, true, {100, 100}},
        // Behind the camera the projection is mirrored through the centre; turned back, a
        // point mirrored above the screen sits on the bottom border.
        {"behind, mirrored above", {270, 1500, -5}, true, {270, 100}},
        {"behind, mirrored to the upper right", {370, 680, -5}, true, {100, 140}},
        {"behind, dead centre", {270, 480, -5}, true, {270, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UIFollowArrow::Placement p = UIFollowArrow::Place(c.point, screen, b);
        EXPECT_EQ(p.offScreen, c.offScreen);
        EXPECT_NEAR(p.position.x, c.at.x, 1e-3f);
        EXPECT_NEAR(p.position.y, c.at.y, 1e-3f);
    }
}

TEST(UIFollowArrow, HeadingIsTheGroundAngleFromTheFollower) {
    struct Case {
        Vector3 to;
        float degrees;
    };
    const Case cases[] = {{{1, 0, 0}, 0},    {{0, 0, 1}, 90},   {{-1, 0, 0}, 180},
                          {{0, 0, -1}, 270}, {{1, 5, -1}, 315}, {{0, 3, 0}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(UIFollowArrow::Heading(Vector3(2, 1, 2), Vector3(2, 1, 2) + c.to), c.degrees, 1e-3f);
    }
}

// Level 1's hero carries its crate; the target is moved on, off and behind the screen.
TEST(UIFollowArrow, SitsOverAnOnScreenTargetAndAtTheEdgeTurnedTowardsOthers) {
    CarryScenario game(0);
    auto& hero = game.Hero("Hero");
    ASSERT_NO_FATAL_FAILURE(TakeTheCrate(game, hero));
    UIFollowArrow& arrow = Arrow(game);
    engine::Camera& camera = game.MainCamera();
    engine::GameObject& target = engine::GameObject::Create("Target");
    arrow.FollowTarget = engine::Ref<engine::Transform>(&target.transform());
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());

    struct Case {
        const char* name;
        std::function<Vector3()> where;  // world point of the target
        Vector2 expectedAt;              // screen pixels; negative: the target's own point
        float expectedAngle;             // degrees; negative: the heading from the hero
    };
    const Vector3 heroAt = hero.transform().position();
    const Case cases[] = {
        {"on screen",
         [&] {
             return camera.ScreenToWorldPoint({w * 0.3f, h * 0.6f, 12});
         },
         {-1, -1},
         0},
        {"far north, off the top",
         [&] { return heroAt + Vector3(0, 0, 40); },
         {w / 2, h - arrow.borderSize},
         -1},
        {"far west, off the left", [&] { return heroAt + Vector3(-30, 0, 3); }, {arrow.borderSize, -1}, -1},
        // Far south of the camera: in front of the hero's view it would mirror to the top.
        {"behind the camera",
         [&] { return camera.transform().position() + Vector3(0, -10, -15); },
         {w / 2, arrow.borderSize},
         270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.transform().SetPosition(c.where());
        game.world.StepFrames(2);
        const Vector3 s = camera.WorldToScreenPoint(target.transform().position());
        const Vector2 at = arrow.arrowPanel->screenPosition();
        if (c.expectedAt.x >= 0) {
            EXPECT_NEAR(at.x, c.expectedAt.x, 2.0f);
        } else if (c.expectedAt.y < 0) {
            EXPECT_NEAR(at.x, s.x, 2.0f);
        }
        if (c.expectedAt.y >= 0) {
            EXPECT_NEAR(at.y, c.expectedAt.y, 2.0f);
        } else {
            EXPECT_NEAR(at.y, s.y, 2.0f);
        }
        const float angle = arrow.arrowPanel->transform().localEulerAngles().z;
        const float expected = c.expectedAngle >= 0 ? c.expectedAngle
                                                    : UIFollowArrow::Heading(hero.transform().position(),
                                                                             target.transform().position());
        EXPECT_NEAR(std::fmod(angle + 360.0f, 360.0f), expected, 1.0f);
    }
}
