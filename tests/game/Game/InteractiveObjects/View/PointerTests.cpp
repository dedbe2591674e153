// The marker over takeable objects, on the real object prefabs in the real level 2 (blue
// selected, red registered): who stands close, who holds, throws, delivery and switching.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Game/Characters/ObjectThrow.h"
#include "game/Game/Environment/Areas/ShipmentArea.h"
#include "game/Game/InteractiveObjects/View/PointerLogic/Pointer.h"
#include "game/Game/InteractiveObjects/View/PointerLogic/PointingTarget.h"
#include "tests/game/Game/InteractiveObjects/CarryScenario.h"

using carrytest::CarryScenario;
using engine::Vector2;
using engine::Vector3;
using Game::Characters::HeroRoot;
using Game::InteractiveObjects::InteractiveObjectRoot;
using Game::InteractiveObjects::View::PointerLogic::Pointer;
using Game::InteractiveObjects::View::PointerLogic::PointingTarget;

namespace {

constexpr Vector2 kUp{0, 1};

struct PointerGame : CarryScenario {
    PointerGame() : CarryScenario(1) {}

    HeroRoot& blue = Hero("HeroBlue");
    HeroRoot& red = Hero("HeroRed");

    static PointingTarget& Target(InteractiveObjectRoot& object) {
        return *object.gameObject().GetComponent<PointingTarget>();
    }
    // The marker left its object on its first frame; it is found by its target.
    Pointer& MarkerOf(InteractiveObjectRoot& object) {
        std::vector<Pointer*> all;
        world.activeScene().FindObjectsOfType(all, true);
        for (Pointer* pointer : all)
            if (pointer->target.Get() == &Target(object)) return *pointer;
        throw std::runtime_error("no marker for " + object.gameObject().name());
    }
    bool Shown(InteractiveObjectRoot& object) { return MarkerOf(object).IsShown(); }
    // A hero stands still here; the physics reports the contacts.
    void Put(HeroRoot& hero, const Vector3& at) {
        hero.transform().SetPosition(at);
        herotest::HeroScenario::Body(hero).SetVelocity(Vector3(0));
        world.StepFrames(3);
    }
};

}  // namespace

// Blue walks up to a crate through the joystick; red takes and leaves it meanwhile.
TEST(Pointer, ShowsForTheSelectedHeroCloseByWhileNobodyHoldsTheObject) {
    PointerGame game;
    auto& crate = game.Spawn("prefabs/SmallCrate", Vector3(-2, 0.22f, -1.9f));
    game.world.StepFrames(3);
    carrytest::BaseHold& north = CarryScenario::Hold(crate, "HoldNorth");
    struct Step {
        const char* name;
        std::function<void()> act;
        bool shown;
    };
    const Step steps[] = {
        {"far from every hero", [] {}, false},
        {"blue walks close",
         [&] {
             game.Push(kUp * 400.0f);
             game.world.StepSeconds(0.35);
             game.Release();
             game.world.StepFrames(10);
         },
         true},
        {"red's capture under way", [&] { north.StartHold(&game.red); }, true},
        {"red completes its hold", [&] { north.CompleteHold(&game.red); }, false},
        {"red lets go", [&] { north.BreakHold(&game.red); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(game.Shown(crate), s.shown);
    }
    // It follows its object from above, not as its child.
    Pointer& marker = game.MarkerOf(crate);
    EXPECT_EQ(marker.gameObject().parent(), nullptr);
    EXPECT_NEAR(
        glm::distance(marker.transform().position(), crate.transform().position() + marker.targetOffset), 0,
        1e-4f);
}

TEST(Pointer, StaysHiddenForTheCooldownAfterANearbyThrowThenShowsByItself) {
    PointerGame game;
    auto& crate = game.Spawn("prefabs/SmallCrate", Vector3(-2, 0.22f, -3.2f));
    ASSERT_TRUE(game.WalkIntoHold(game.blue, kUp));
    game.world.StepSeconds(1.5);
    ASSERT_FALSE(game.Shown(crate));  // carried
    const float cooldown = PointerGame::Target(crate).showCooldownAfterThrow;
    ASSERT_GT(cooldown, 0.5f);

    // A small toss to the side: it lands close, but off the hero's hold.
    game.blue.Throw()->ThrowObject(Vector3(100, 60, 0));
    game.world.StepSeconds(cooldown - 0.2);
    EXPECT_TRUE(PointerGame::Target(crate).IsSelectedHeroClose());
    EXPECT_TRUE(PointerGame::Target(crate).IsShowCooldown());
    EXPECT_FALSE(game.Shown(crate));
    game.world.StepSeconds(0.4);
    EXPECT_FALSE(PointerGame::Target(crate).IsShowCooldown());
    EXPECT_TRUE(game.Shown(crate));
}

TEST(Pointer, NeverShowsOnAnObjectRestingInAShipmentArea) {
    PointerGame game;
    std::vector<Game::Environment::Areas::ShipmentArea*> areas;
    game.world.activeScene().FindObjectsOfType(areas, true);
    ASSERT_FALSE(areas.empty());
    const Vector3 inside = areas[0]->transform().position() + Vector3(0, 0.22f, -0.3f);
    auto& crate = game.Spawn("prefabs/SmallCrate", inside);
    game.Put(game.blue, inside + Vector3(1.1f, -0.22f, 0));
    game.world.StepSeconds(0.5);
    EXPECT_TRUE(PointerGame::Target(crate).IsSelectedHeroClose());
    EXPECT_TRUE(PointerGame::Target(crate).InShipmentArea());
    EXPECT_FALSE(game.Shown(crate));
}

// Switching raises a change for the hero that becomes selected only.
TEST(Pointer, SwitchingToAHeroNextToTheObjectShowsItSwitchingAwayWaitsForTheNextChange) {
    PointerGame game;
    auto& sack = game.Spawn("prefabs/Sack", Vector3(1, 0.17f, -3.9f));  // in front of red
    game.world.StepFrames(3);
    ASSERT_TRUE(PointerGame::Target(sack).IsAnyHeroClose());
    EXPECT_FALSE(game.Shown(sack));

    game.Switch().SelectNext();  // red
    EXPECT_TRUE(game.Shown(sack));
    game.world.StepSeconds(1);
    game.Switch().SelectNext();  // blue, far away
    EXPECT_TRUE(game.Shown(sack));

    CarryScenario::Hold(sack, "HoldNorth").BreakHold(nullptr);  // a change: an empty break
    EXPECT_FALSE(game.Shown(sack));
}

TEST(Pointer, BouncesWhileShownAndRestsAtItsEndPoseWhenHidden) {
    PointerGame game;
    auto& crate = game.Spawn("prefabs/SmallCrate", Vector3(-2, 0.22f, -3.2f));
    game.world.StepFrames(3);
    Pointer& marker = game.MarkerOf(crate);
    ASSERT_TRUE(marker.IsShown());
    engine::Transform& view = marker.pointerView->transform();
    // Two rounds of 0.8 s, each squashing to 0.7 and rising 0.5 on its way.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        float lowest = 1, highest = 0;
        for (int frame = 0; frame < 48; ++frame) {
            game.world.Step();
            lowest = std::min(lowest, view.localScale().y);
            highest = std::max(highest, view.localPosition().y);
        }
        EXPECT_NEAR(lowest, 0.7f, 0.02f);
        EXPECT_NEAR(highest, 0.5f, 0.02f);
    }

    CarryScenario::Hold(crate, "HoldSouth").CompleteHold(&game.red);  // hidden mid-bounce
    EXPECT_FALSE(marker.IsShown());
    EXPECT_FLOAT_EQ(view.localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(view.localPosition().y, 0.0f);
    game.world.StepSeconds(1);
    EXPECT_FLOAT_EQ(view.localScale().y, 1.0f);
}

TEST(Pointer, GoesWithItsObject) {
    PointerGame game;
    auto& crate = game.Spawn("prefabs/SmallCrate", Vector3(-2, 0.22f, -3.2f));
    engine::Ref<Pointer> marker(&game.MarkerOf(crate));
    engine::Destroy(&crate.gameObject());
    game.world.StepFrames(3);
    EXPECT_FALSE(marker);
}
