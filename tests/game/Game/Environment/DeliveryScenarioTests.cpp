// Delivering necessary objects and throwing carried ones on the real levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/Game/Characters/HeroSwitchService.h"
#include "game/Game/Characters/ObjectThrow.h"
#include "game/Game/Environment/Areas/DeliveryPop.h"
#include "game/Game/Environment/Areas/Interactive/ThrowAreaWithPoint.h"
#include "game/Game/Environment/Areas/ShipmentArea.h"
#include "game/Game/Environment/Areas/ThrowAreaWithDirection.h"
#include "game/Game/InteractiveObjects/Interactions/ShipmentAreaInteraction.h"
#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"
#include "game/Game/InteractiveObjects/Services/NecessaryObjectsEvents.h"
#include "game/UI/Game/LevelObjects/NecessaryObjectsWidget.h"
#include "tests/game/Game/InteractiveObjects/CarryScenario.h"

using carrytest::CarryScenario;
using engine::Vector2;
using engine::Vector3;
using Game::Environment::Areas::ShipmentArea;
using Game::Environment::Areas::ThrowAreaWithDirection;
using Game::Environment::Areas::Interactive::ThrowAreaWithPoint;
using Game::InteractiveObjects::InteractiveObjectRoot;
using Game::InteractiveObjects::Interactions::ShipmentAreaInteraction;
using Game::InteractiveObjects::Services::NecessaryLevelObjects;
using Game::InteractiveObjects::Services::NecessaryObjectsEvents;
using Infrastructure::Signals::VictoryLevelSignal;
using Lines = std::vector<std::string>;

namespace {

// Plays deliveries and throws on real levels, mostly by steering a hero with the joystick or
// setting objects down at chosen points, and then reads the results. A shared fixture wraps a
// carrying scenario, counts victory signals and gives access to the shipment area and the
// on-screen counter. The delivery tests follow one path: an object enters an area, its hold is
// released, the area counts it if it is necessary, and victory and the counter follow. The throw
// tests check the pad's effect on free and carried crates, and that a crate's mass does not change
// the throw. Positions take effect through physics, so frames must be stepped between a move and
// its checks.
constexpr Vector2 kUp{0, 1};

struct Delivery : CarryScenario {
    explicit Delivery(int level) : CarryScenario(level) {
        Bus().Subscribe<VictoryLevelSignal>(listening.Token(), [this] { ++victories; });
    }

    engine::di::SignalBus& Bus() { return Scene().Resolve<engine::di::SignalBus>(); }
    NecessaryLevelObjects& Necessary() { return Scene().Resolve<NecessaryLevelObjects>(); }
    std::string Label() {
        auto* widget =
            world.activeScene().FindObjectOfType<UI::Game::LevelObjects::NecessaryObjectsWidget>(true);
        // A missing widget gives a readable text, so a label comparison fails with a message
        // instead of dereferencing null.
        return widget ? widget->label->text : "(no widget)";
    }
    // Returns the first area with the given name and throws if there is none, so callers can use
    // the reference without a check. A test that adds a second area takes its reference to the
    // level's own one first.
    ShipmentArea& Area(const std::string& name = "ShipmentArea") {
        std::vector<ShipmentArea*> all;
        world.activeScene().FindObjectsOfType(all, true);
        for (auto* area : all)
            if (area->gameObject().name() == name) return *area;
        throw std::runtime_error("no shipment area " + name);
    }

    // A copy of a prefab placed as the level loader would place it; objects may be marked
    // necessary before they start.
    engine::GameObject& Place(const std::string& prefab, const Vector3& at, bool necessary = false) {
        // The qualified name reaches the base version, which this function hides. The flag is
        // written in both cases, so a default call also clears one that the prefab carries; a
        // prefab without a root is left alone.
        return CarryScenario::Place(prefab, at, [necessary](engine::GameObject& copy) {
            if (auto* root = copy.GetComponent<InteractiveObjectRoot>()) root->isNecessaryObject = necessary;
        });
    }
    // Puts a free object down at a point and lets the physics report it.
    void Move(InteractiveObjectRoot& object, const Vector3& at) {
        object.transform().SetPosition(at);
        // Without this the object would keep its earlier speed and drift away from the chosen
        // point during the frames that follow.
        Body(object).SetVelocity(Vector3(0));
        world.StepFrames(3);
    }
    // Off the area's origin on purpose, which leaves room for a second object. Adding (-0.8, 0, 0)
    // to this point gives (-0.5, 0.3, 0.3) from the origin, beside the first object and not inside
    // it.
    static Vector3 Inside(ShipmentArea& area) {
        return area.transform().position() + Vector3(0.3f, 0.3f, 0.3f);
    }

    int victories = 0;
    engine::Lifetime listening;  // ends before the scene goes
};

}  // namespace

TEST(Delivery, CarryingTheCrateInLetsGoCountsWinsOnceThenTellsTheCounter) {
    Delivery game(0);
    auto& hero = game.Hero("Hero");
    auto& crate = game.Object("Crate");
    auto& area = game.Area();
    auto* interaction = crate.gameObject().GetComponent<ShipmentAreaInteraction>();
    EXPECT_EQ(game.Label(), "0 / 1");

    Lines order;
    // The handlers end with the test, also when an ASSERT returns early: the hero still lets
    // go of the crate when the scene goes.
    engine::Lifetime listening;
    hero.Capture()->OnCaptureLost.Subscribe(listening.Token(), [&](auto*, auto*) {
        order.push_back(interaction->IsInShipmentArea() ? "lost inside" : "lost outside");
    });
    game.Bus().Subscribe<VictoryLevelSignal>(listening.Token(), [&] {
        order.push_back("victory held=" + std::to_string(crate.HoldManager()->IsAnyoneHold()) +
                        " count=" + std::to_string(area.ObjectsInArea()) + " label=" + game.Label());
    });
    auto& events = game.Scene().Resolve<NecessaryObjectsEvents>();
    events.OnShipmentAreaEnter.Subscribe(listening.Token(), [&](InteractiveObjectRoot* root) {
        order.push_back(std::string("enter ") + (root == &crate ? "crate" : "?") + " label=" + game.Label());
    });

    ASSERT_TRUE(game.WalkIntoHold(hero, kUp));
    game.world.StepSeconds(1.5);
    ASSERT_TRUE(crate.HoldManager()->IsAnyoneHold());
    game.Push(kUp * 400.0f);
    for (int i = 0; i < 240 && game.victories == 0; ++i) game.world.Step();
    game.Release();

    // The widget heard the enter after the victory, so it recounted then.
    EXPECT_EQ(order, (Lines{"lost inside", "victory held=0 count=1 label=0 / 1", "enter crate label=1 / 1"}));
    EXPECT_EQ(game.victories, 1);
    EXPECT_EQ(game.Label(), "1 / 1");
}

TEST(Delivery, VictoryComesOnceAndStaysWhileTheCrateGoesInAndOut) {
    Delivery game(0);
    auto& crate = game.Object("Crate");
    auto& area = game.Area();
    // The count and label must follow the crate on all three rounds, but only the first entry may
    // announce victory, so the total stays at 1 and not 3.
    for (int i = 0; i < 3; ++i) {
        game.Move(crate, game.Inside(area));
        EXPECT_EQ(area.ObjectsInArea(), 1);
        EXPECT_EQ(game.Label(), "1 / 1");
        game.Move(crate, Vector3(0, 0.3f, -3));
        EXPECT_EQ(area.ObjectsInArea(), 0);
        EXPECT_EQ(game.Label(), "0 / 1");
    }
    EXPECT_EQ(game.victories, 1);
    EXPECT_TRUE(game.world.log().Contains(engine::LogLevel::Info, "level_finish"));
}

TEST(Delivery, TheCounterOfThreeReadsRightWhicheverStartsFirstAndFollowsPushesOut) {
    Delivery game(1);  // two necessary crates and a sack that is not needed
    EXPECT_EQ(game.Label(), "0 / 2");
    // A third necessary object starting after the in-level screen still counts.
    auto& extra = *game.Place("prefabs/SmallCrate", Vector3(-3.5f, 0.22f, -2), true)
                       .GetComponent<InteractiveObjectRoot>();
    EXPECT_EQ(game.Necessary().Count(), 3);
    EXPECT_EQ(game.Label(), "0 / 3");

    auto& area = game.Area();
    game.Move(extra, game.Inside(area));
    EXPECT_EQ(game.Label(), "1 / 3");
    // Set 0.8 to the side of the crate that is already in, so the two bodies do not push each
    // other out.
    game.Move(game.Object("Sack"), game.Inside(area) + Vector3(-0.8f, 0, 0));
    EXPECT_EQ(game.Label(), "1 / 3") << "the sack is not needed";
    EXPECT_EQ(area.ObjectsInArea(), 1);
    game.Move(extra, Vector3(-3.5f, 0.3f, -2));
    EXPECT_EQ(game.Label(), "0 / 3");
    // At most one of the three necessary objects was inside at a time, so there was nothing to
    // win.
    EXPECT_EQ(game.victories, 0);
}

TEST(Delivery, ANecessaryObjectDeliveredPopsTheAreaOnceFromItsRestSize) {
    Delivery game(1);
    auto& area = game.Area();
    auto& zone = *area.transform().Find("Zone");
    const float rest = zone.localScale().x;
    float largest = rest;
    const auto watch = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            game.world.Step();
            largest = std::max(largest, zone.localScale().x);
        }
    };
    game.Move(game.Object("Sack"), game.Inside(area) + Vector3(-0.8f, 0, 0));
    watch(0.4);
    EXPECT_EQ(largest, rest) << "a needless object is no delivery";

    game.Move(game.Object("CrateWest"), game.Inside(area));
    game.Move(game.Object("CrateEast"), game.Inside(area) + Vector3(0, 0, -0.7f));  // a pop on a pop
    watch(0.4);
    EXPECT_GT(largest, rest * 1.08f);
    EXPECT_LE(largest, rest * Game::Environment::Areas::DeliveryPop::kSwell + 1e-4f);
    EXPECT_FLOAT_EQ(zone.localScale().x, rest) << "settled back";
}

// The counter's bounce: to 1.15 in 0.15 s and back to 1 in 0.15 s.
TEST(Delivery, TheCounterBouncesAtADelivery) {
    Delivery game(1);
    auto* widget =
        game.world.activeScene().FindObjectOfType<UI::Game::LevelObjects::NecessaryObjectsWidget>(true);
    ASSERT_TRUE(widget && widget->root);
    engine::Transform& bouncing = *widget->root;
    auto& crate = game.Object("CrateWest");
    crate.transform().SetPosition(game.Inside(game.Area()));
    game.Body(crate).SetVelocity(Vector3(0));
    constexpr double kFrame = engine::testing::HeadlessWorld::kFrame;
    double grewAt = -1, peakAt = -1, backAt = -1;
    float peak = 1;
    for (double t = 0; t < 0.8; t += kFrame) {
        game.world.Step();
        const float scale = bouncing.localScale().x;
        if (scale > 1.0001f && grewAt < 0) grewAt = t;
        if (scale > peak) peak = scale, peakAt = t;
        if (grewAt >= 0 && backAt < 0 && scale <= 1.0001f) backAt = t;
    }
    ASSERT_GE(grewAt, 0) << "no bounce";
    EXPECT_NEAR(peak, 1.15f, 0.005f);
    EXPECT_NEAR(peakAt - grewAt, 0.15, 2 * kFrame);
    EXPECT_NEAR(backAt - grewAt, 0.3, 2 * kFrame);
}

TEST(Delivery, ObjectsSpreadOverTwoAreasDoNotWin) {
    Delivery game(1);
    auto& first = game.Area();
    // The reference to the first area is taken before this copy exists, so the lookup by name
    // cannot return the wrong one.
    auto& second = *game.Place("prefabs/ShipmentArea", Vector3(-3.2f, 0, -3.5f)).GetComponent<ShipmentArea>();
    auto& west = game.Object("CrateWest");
    auto& east = game.Object("CrateEast");
    game.Move(west, game.Inside(first));
    game.Move(east, game.Inside(second));
    // The label and the victory use different rules. The label adds up objects in all areas, here
    // 1 + 1 = 2, while victory needs the full number in a single area and comes only when the east
    // crate joins the west one.
    EXPECT_EQ(game.Label(), "2 / 2");  // inside any area
    EXPECT_EQ(first.ObjectsInArea(), 1);
    EXPECT_EQ(second.ObjectsInArea(), 1);
    EXPECT_EQ(game.victories, 0);
    // This lands at (-0.5, 0.3, -0.3) from the area's origin, clear of the west crate at (0.3,
    // 0.3, 0.3).
    game.Move(east, game.Inside(first) + Vector3(-0.8f, 0, -0.6f));
    EXPECT_EQ(first.ObjectsInArea(), 2);
    EXPECT_EQ(game.victories, 1);
}

TEST(Delivery, ALevelWithoutNecessaryObjectsShowsZeroOfZeroAndIsNotWon) {
    // Level 1 with its crate not needed: the template is changed before the level is placed
    // (templates belong to this world alone).
    engine::testing::HeadlessWorld world;
    auto* level = const_cast<engine::GameObject*>(engine::Resources::Load("levels/Level_1"));
    ASSERT_NE(level, nullptr);
    for (auto* root : level->GetComponentsInChildren<InteractiveObjectRoot>(true))
        root->isNecessaryObject = false;
    engine::di::ContextModule::Get().BuildApplicationContext();
    world.scenes().LoadScene("Game");
    world.StepFrames(3);
    auto& scene = engine::di::SceneContext::For(world.activeScene()).container();
    int victories = 0;
    engine::Lifetime listening;
    scene.Resolve<engine::di::SignalBus>().Subscribe<VictoryLevelSignal>(listening.Token(),
                                                                         [&] { ++victories; });
    auto* widget = world.activeScene().FindObjectOfType<UI::Game::LevelObjects::NecessaryObjectsWidget>(true);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->label->text, "0 / 0");

    auto* crate = world.activeScene().FindObjectOfType<InteractiveObjectRoot>(true);
    auto* area = world.activeScene().FindObjectOfType<ShipmentArea>(true);
    crate->transform().SetPosition(area->transform().position() + Vector3(0, 0.3f, 0));
    world.StepFrames(3);
    EXPECT_TRUE(crate->gameObject().GetComponent<ShipmentAreaInteraction>()->IsInShipmentArea());
    EXPECT_EQ(area->ObjectsInArea(), 0);
    EXPECT_EQ(victories, 0);
    EXPECT_EQ(widget->label->text, "0 / 0");
}

TEST(Delivery, ANonNecessaryObjectCarriedInIsLetGoButNotCounted) {
    Delivery game(1);
    auto& blue = game.Hero("HeroBlue");
    game.Move(game.Object("CrateWest"), Vector3(3, 0.3f, -5.5f));  // out of blue's way
    auto& sack = *game.Place("prefabs/Sack", Vector3(-2, 0.17f, -3.2f)).GetComponent<InteractiveObjectRoot>();
    ASSERT_TRUE(game.WalkIntoHold(blue, kUp));
    game.world.StepSeconds(1.5);
    ASSERT_TRUE(sack.HoldManager()->IsAnyoneHold());
    // An area laid across the hero's way.
    auto& area = *game.Place("prefabs/ShipmentArea", Vector3(-2, 0, -0.8f)).GetComponent<ShipmentArea>();
    auto* interaction = sack.gameObject().GetComponent<ShipmentAreaInteraction>();
    game.Push(kUp * 400.0f);
    for (int i = 0; i < 60 && !interaction->IsInShipmentArea(); ++i) game.world.Step();
    game.Release();
    ASSERT_TRUE(interaction->IsInShipmentArea());
    EXPECT_FALSE(sack.HoldManager()->IsAnyoneHold());
    // Both sides are checked: the object reports no holder, and the hero has no hold left either.
    EXPECT_EQ(blue.Capture()->CurrentHold(), nullptr);
    EXPECT_EQ(area.ObjectsInArea(), 0);
    // The total stays at the level's two crates, because the sack was placed without the necessary
    // flag.
    EXPECT_EQ(game.Label(), "0 / 2");
    EXPECT_EQ(game.victories, 0);
}

// Let go at a run, a delivered crate used to slide on out of the far side of the area, and
// a hero that stood still in its hold took it back a second later, when the crate came to
// rest. Stepping out of the hold and in again takes it, and carried out it counts no more.
TEST(Delivery, ACrateLetGoInTheAreaSettlesStaysUntakenUntilTheHeroStepsBackInAndCountsOutCarriedOut) {
    for (double walkOn : {0.1, 0.5}) {  // seconds the hero walks on after the delivery
        SCOPED_TRACE(walkOn);
        Delivery game(8);  // Level_9: the area's far side is open up to the wall
        auto& blue = game.Hero("HeroBlue");
        auto& crate = *game.Place("prefabs/SmallCrate", Vector3(-1, 0.22f, -0.5f), true)
                           .GetComponent<InteractiveObjectRoot>();
        auto* interaction = crate.gameObject().GetComponent<ShipmentAreaInteraction>();
        auto& area = game.Area();
        const std::string all = std::to_string(game.Necessary().Count());
        blue.transform().SetPosition(Vector3(-1, 0, -2));
        game.world.StepFrames(2);
        ASSERT_TRUE(game.WalkIntoHold(blue, kUp));
        game.world.StepSeconds(1.5);
        ASSERT_TRUE(crate.HoldManager()->IsAnyoneHold());

        int captures = 0;
        engine::Lifetime listening;
        blue.Capture()->OnCaptureStart.Subscribe(listening.Token(), [&](auto*, auto*, float) { ++captures; });
        game.Push(kUp * 400.0f);  // at a run
        for (int i = 0; i < 120 && !interaction->IsInShipmentArea(); ++i) game.world.Step();
        ASSERT_TRUE(interaction->IsInShipmentArea());
        game.world.StepSeconds(walkOn);
        game.Release();
        game.world.StepSeconds(2.0);  // standing still in the crate's hold
        EXPECT_EQ(captures, 0);
        EXPECT_TRUE(interaction->IsInShipmentArea());
        EXPECT_LT(glm::length(game.Body(crate).velocity()), 0.05f);
        EXPECT_EQ(game.Label(), "1 / " + all);

        game.Push(-kUp * 400.0f);  // a step back out of the hold
        game.world.StepSeconds(0.3);
        game.Release();
        ASSERT_TRUE(game.WalkIntoHold(blue, kUp));
        game.world.StepSeconds(1.5);
        EXPECT_TRUE(crate.HoldManager()->IsAnyoneHold());
        game.Push(-kUp * 400.0f);  // and carried out again
        game.world.StepSeconds(1.5);
        game.Release();
        EXPECT_FALSE(interaction->IsInShipmentArea());
        EXPECT_EQ(area.ObjectsInArea(), 0);
        EXPECT_EQ(game.Label(), "0 / " + all);
        EXPECT_EQ(game.victories, 0);
    }
}

// The delivery lets owners go, not a hero still waiting out its delay on another hold.
TEST(Delivery, AHeroWaitingOnAHoldOfAnObjectThatIsDeliveredTakesItWhenItsDelayEnds) {
    Delivery game(1);
    auto& blue = game.Hero("HeroBlue");
    auto& crate = game.Object("CrateWest");
    auto& area = game.Area();
    game.Touch(blue, game.Hold(crate, "HoldSouth"));
    ASSERT_NE(blue.Capture()->CurrentHold(), nullptr);
    game.Move(crate, game.Inside(area));  // pushed in during the delay
    EXPECT_EQ(area.ObjectsInArea(), 1);
    EXPECT_NE(blue.Capture()->CurrentHold(), nullptr);
    game.world.StepSeconds(1.2);
    EXPECT_TRUE(crate.HoldManager()->IsAnyoneHold());
    EXPECT_EQ(crate.Physic()->Rigidbody()->gameObject().layer(),
              engine::Physics::NameToLayer("InteractiveObject"))
        << "heroes still meet it";
}

TEST(ThrowArea, ThrowsACarriedCrateFromItsHolderAcrossTheGapAndLeavesAFreeOneAlone) {
    Delivery game(2);
    auto& hero = game.Hero("Hero");
    auto& crate = game.Object("Crate");
    auto* pad = game.world.activeScene().FindObjectOfType<ThrowAreaWithDirection>(true);
    ASSERT_NE(pad, nullptr);

    // A free crate put on the pad only drops onto it.
    game.Move(crate, pad->transform().position() + Vector3(0, 0.5f, 0));
    game.world.StepSeconds(0.5);
    EXPECT_LT(glm::length(game.Body(crate).velocity()), 0.2f);
    EXPECT_NEAR(crate.transform().position().z, pad->transform().position().z, 0.3f);

    // Carried onto it, it flies over the railing and the gap into the shipment area.
    hero.transform().SetPosition(Vector3(0, 0, -5.5f));
    game.Move(crate, Vector3(0, 0.22f, -4.3f));
    ASSERT_TRUE(game.WalkIntoHold(hero, kUp));
    game.world.StepSeconds(1.5);
    ASSERT_TRUE(crate.HoldManager()->IsAnyoneHold());
    int throws = 0;
    engine::Lifetime listening;
    hero.Throw()->OnThrow.Subscribe(listening.Token(), [&] { ++throws; });
    game.Push(kUp * 400.0f);
    for (int i = 0; i < 200 && throws == 0; ++i) game.world.Step();
    game.Release();
    ASSERT_EQ(throws, 1);
    EXPECT_FALSE(hero.Capture()->HasCapturedObject());
    EXPECT_GT(game.Body(crate).velocity().z, 4.0f);
    EXPECT_GT(game.Body(crate).velocity().y, 2.0f);
    game.world.StepSeconds(2.5);
    EXPECT_GT(crate.transform().position().z, 3.5f) << "over the gap";
    EXPECT_EQ(game.victories, 1);
}

TEST(ThrowArea, TheVelocityChangeIsTheSameForAnyMass) {
    std::vector<Vector3> changes;
    Vector3 push(0);
    // Each mass gets a fresh level, so no speed or position carries over from the previous throw.
    for (float mass : {2.0f, 6.0f, 60.0f}) {
        SCOPED_TRACE(mass);
        Delivery game(2);
        auto& hero = game.Hero("Hero");
        auto& crate = game.Object("Crate");
        auto* pad = game.world.activeScene().FindObjectOfType<ThrowAreaWithDirection>(true);
        game.Body(crate).SetMass(mass);
        game.Move(crate, hero.transform().position() + Vector3(0, 0.22f, 1.2f));
        ASSERT_TRUE(game.WalkIntoHold(hero, kUp));
        game.world.StepSeconds(2);
        ASSERT_TRUE(hero.Capture()->HasCapturedObject());
        // Taken just before the throw, so that subtracting it leaves only what the throw and the
        // single frame added.
        const Vector3 before = game.Body(crate).velocity();
        // The direction is treated as an acceleration: a z of 250, for example, would add 5 in one
        // 0.02 second step. If it acted as a plain force, the crate of mass 60 would gain only a
        // thirtieth of the speed given to the one of mass 2.
        push = pad->ThrowDirection() * 0.02f;  // one physics step of the pad's push
        // Called directly instead of walking on to the pad, so the moment of the throw is exact
        // and only the throw is measured.
        hero.Throw()->ThrowObject(pad->ThrowDirection());
        game.world.StepFrames(1);
        changes.push_back(game.Body(crate).velocity() - before);
    }
    // The z change is checked against the predicted push, and each whole change against the first
    // one, so the masses must agree with each other on every axis too.
    for (const Vector3& change : changes) {
        EXPECT_NEAR(change.z, push.z, 0.05f);
        EXPECT_LT(glm::length(change - changes[0]), 0.05f);
    }
}

// A catapult throws at its force towards its point, however near or far the object is.
TEST(ThrowArea, TowardsAPointTheThrowHasTheAreasForceFromAnyDistance) {
    engine::testing::HeadlessWorld world;
    auto& area = engine::GameObject::Create("Catapult").AddComponent<ThrowAreaWithPoint>();
    engine::GameObject& point = engine::GameObject::Create("Point");
    point.transform().SetPosition(Vector3(1, 2, 3));
    area.throwPoint = engine::Ref<engine::Transform>(&point.transform());
    area.throwForce = 250;
    engine::Transform& origin = engine::GameObject::Create("Object").transform();
    struct Case {
        Vector3 from;
        Vector3 throwBy;
    };
    const Case cases[] = {
        {{1, 2, 13}, {0, 0, -250}},    // 10 m away
        {{1, 2, 3.5f}, {0, 0, -250}},  // half a metre
        {{4, 6, 3}, {-150, -200, 0}},  // 5 m, at a slant
        {{1, 2, 3}, {0, 0, 0}},        // on the point: nowhere to throw
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.from.z));
        origin.SetPosition(c.from);
        const Vector3 by = area.GetThrowDirection(origin);
        EXPECT_LT(glm::length(by - c.throwBy), 1e-3f);
    }
}
