// Object modifiers on the real prefabs and levels, driven through the real joystick: the
// slow sack, an object whose holder walks backwards, and the key box.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetValidator.h"

#include "game/Game/Characters/HeroMovement.h"
#include "game/Game/InteractiveObjects/Components/MovementInversionComponent.h"
#include "game/Game/InteractiveObjects/Components/RefHoldsBlockComponent.h"
#include "game/Game/PowerUp/Speed/SpeedPowerUp.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/game/Game/InteractiveObjects/CarryScenario.h"

using carrytest::CarryScenario;
using engine::Vector2;
using engine::Vector3;
using Game::Characters::HeroRoot;
using Game::InteractiveObjects::InteractiveObjectRoot;
using Game::InteractiveObjects::Components::MovementInversionComponent;
using Game::InteractiveObjects::Components::RefHoldsBlockComponent;

namespace {

// Joystick directions: x moves the hero along world x and y along world z, so kUp leads from z =
// -3 towards the crate.
constexpr Vector2 kUp{0, 1};
constexpr Vector2 kDown{0, -1};
constexpr Vector2 kLeft{-1, 0};
constexpr Vector2 kRight{1, 0};

// Level 1: one hero at (0, -3) facing north, the crate 1.8 m ahead of it.
struct Level1 : CarryScenario {
    // Both objects are looked up in the loaded level, not spawned, so a test that wants the spot
    // ahead of the hero free has to move the crate away with Clear.
    Level1() : CarryScenario(0), hero(Hero("Hero")), crate(Object("Crate")) {}

    // Walks for a while, then lets go of the joystick.
    void Walk(Vector2 direction, double seconds) {
        Push(direction * 400.0f);
        world.StepSeconds(seconds);
        Release();
    }
    // Takes the object whose hold lies that way and waits out the delay and the glide.
    bool Take(Vector2 direction) {
        if (!WalkIntoHold(hero, direction)) return false;
        // The captured flag can be true while a capture is still under way, so it is this wait
        // that gives the hold time to complete before the flag is read.
        world.StepSeconds(1.5);
        return hero.Capture()->HasCapturedObject();
    }
    // Drops what the hero holds and steps off the hold, so it is not taken again.
    void DropAndStepBack(Vector2 back) {
        // The drop has to come first, or the hero would walk back with the object still attached.
        Drop();
        Walk(back, 0.25);
        world.StepFrames(2);
    }
    // Walks along x until the hero is about at x (at most two seconds).
    void WalkToX(float x) {
        // The side is fixed once at the start, and the loop below runs until the hero is no longer
        // on it.
        const bool east = hero.transform().position().x < x;
        Push((east ? kRight : kLeft) * 400.0f);
        // Stops on the first frame past the target. From x = 1.5 to 0, east is false and 1.5 < 0
        // is false, so it goes on; at x = -0.02 the comparison turns true and it ends. The hero
        // can thus overshoot by one frame's walk.
        for (int i = 0; i < 120 && (hero.transform().position().x < x) == east; ++i) world.Step();
        Release();
        world.StepFrames(2);
    }
    void Clear(InteractiveObjectRoot& object, const Vector3& at) {
        object.transform().SetPosition(at);
        // Setting the position does not touch the speed, so it is zeroed here to keep the object
        // from drifting away from its new place.
        Body(object).SetVelocity(Vector3(0));
        world.StepFrames(2);
    }

    HeroRoot& hero;
    InteractiveObjectRoot& crate;
};

// Leaves out y, so falling or settling on the ground does not count as walking speed.
float HorizontalSpeed(const Vector3& v) {
    return glm::length(Vector2(v.x, v.z));
}

// Compares x and z alone, because a hero's origin and a hold's may lie at different heights.
float GroundDistance(const Vector3& a, const Vector3& b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

}  // namespace

// The modifiers are summed, not multiplied: 1 from the hero, -0.5 from the sack and +1.5 from the
// boost give 2.0, where a product of 0.5 and 2.5 would give 1.25. Each source must take back just
// its own share, so both orders of undoing are run.
TEST(SpeedModifier, TheSlowSackAndASpeedPickUpAddUpAndUndoEachOnItsOwn) {
    struct Case {
        const char* name;
        bool dropFirst;
    };
    for (const Case& c :
         {Case{"drop, then the boost runs out", true}, Case{"the boost runs out, then drop", false}}) {
        SCOPED_TRACE(c.name);
        Level1 game;
        auto& stats = *game.hero.Stats();
        // The crate stands 1.8 m ahead of z = -3, which is the very spot the sack gets at z =
        // -1.2, so it must be moved first.
        game.Clear(game.crate, Vector3(-3.5f, 0.22f, 4.5f));
        game.Spawn("prefabs/SlowSack", Vector3(0, 0.17f, -1.2f));
        ASSERT_TRUE(game.Take(kUp));
        EXPECT_FLOAT_EQ(stats.SpeedModifier, 0.5f);
        EXPECT_FLOAT_EQ(stats.RotationLerp, 0.9f);

        auto& probe = game.hero.gameObject().AddComponent<herotest::VelocityProbe>();
        // The reference turns false once the pick-up is destroyed, which the loop below uses as
        // its sign that it was collected.
        engine::Ref<engine::GameObject> pickUp =
            &game.Place("prefabs/SpeedPowerUp", game.hero.transform().position() + Vector3(0, 0, 1.6f));
        game.Push(kUp * 400.0f);
        // Six frames are 0.1 s, about 0.25 m at this speed, so the hero is still well short of the
        // pick-up 1.6 m ahead and the sack's effect is measured alone.
        game.world.StepFrames(6);
        EXPECT_NEAR(HorizontalSpeed(probe.velocity), 2.5f, 0.01f) << "half of the default speed";
        // Up to 90 frames, or 1.5 s, allow 3.75 m at 2.5 m/s, more than the way to the pick-up;
        // the assert after it catches a miss.
        for (int i = 0; i < 90 && pickUp; ++i) game.world.Step();
        ASSERT_FALSE(pickUp) << "the pick-up was collected";
        game.world.StepFrames(3);
        EXPECT_FLOAT_EQ(stats.SpeedModifier, 2.0f);
        // The default speed of 5 times the modifier 2.0.
        EXPECT_NEAR(HorizontalSpeed(probe.velocity), 10.0f, 0.01f);
        game.Release();

        if (c.dropFirst) {
            game.DropAndStepBack(kDown);
            // The sack's -0.5 is gone and the boost's +1.5 remains: 1 + 1.5.
            EXPECT_FLOAT_EQ(stats.SpeedModifier, 2.5f);
            EXPECT_FLOAT_EQ(stats.RotationLerp, 0.75f) << "back to the hero's own";
            game.world.StepSeconds(5);
        } else {
            game.world.StepSeconds(5);
            // The boost ended while the sack was still held: 2.0 - 1.5 leaves the sack's own 0.5.
            EXPECT_FLOAT_EQ(stats.SpeedModifier, 0.5f);
            EXPECT_FLOAT_EQ(stats.RotationLerp, 0.9f);
            game.DropAndStepBack(kDown);
        }
        // Both orders must meet at the hero's starting values, with no remainder of either
        // modifier.
        EXPECT_FLOAT_EQ(stats.SpeedModifier, 1.0f);
        EXPECT_FLOAT_EQ(stats.RotationLerp, 0.75f);
        EXPECT_FALSE(game.hero.Capture()->HasCapturedObject());
        EXPECT_EQ(game.hero.gameObject().GetComponent<Game::PowerUp::Speed::SpeedPowerUp>(), nullptr);
    }
}

// Covers the two ways a hold can end without an ordinary drop: the hero leaves during the delay,
// so nothing was applied yet, or the object is destroyed in its hands, so the applied change must
// still be undone.
TEST(SpeedModifier, AnAttemptThatBreaksChangesNothingAndAnObjectGoneWhileHeldGivesTheSpeedBack) {
    Level1 game;
    auto& stats = *game.hero.Stats();
    game.Clear(game.crate, Vector3(-3.5f, 0.22f, 4.5f));
    auto& sack = game.Spawn("prefabs/SlowSack", Vector3(0, 0.17f, -1.2f));
    ASSERT_TRUE(game.WalkIntoHold(game.hero, kUp));
    game.world.StepSeconds(0.5);
    game.Walk(kDown, 0.3);  // off the hold before the delay ends
    // Waits past the moment the broken attempt would have completed, so a late completion would
    // show up here.
    game.world.StepSeconds(1);
    EXPECT_FALSE(sack.HoldManager()->IsAnyoneHold());
    EXPECT_FLOAT_EQ(stats.SpeedModifier, 1.0f);

    ASSERT_TRUE(game.Take(kUp));
    EXPECT_FLOAT_EQ(stats.SpeedModifier, 0.5f);
    // Destroyed without a drop, so the speed has to come back through the object's own removal.
    engine::Destroy(sack.gameObject());
    game.world.StepFrames(2);
    EXPECT_FLOAT_EQ(stats.SpeedModifier, 1.0f);
    EXPECT_FLOAT_EQ(stats.RotationLerp, 0.75f);
}

TEST(MovementInversion, TheHolderFacesBackWhileHoldingAndForwardAgainOnceItDrops) {
    Level1 game;
    auto& inversion = game.crate.gameObject().AddComponent<MovementInversionComponent>();
    // The component is added by code here, so its link to the hold manager has to be set by hand.
    inversion.holdManager = game.crate.HoldManager();
    auto* manual = game.hero.Movement()->manualMove.Get();
    // The mover for a following hero is checked as well as the joystick one, since both carry
    // their own inversion flag and must change together.
    auto* follow = game.hero.Movement()->aiMove.Get();
    // The cosine between the hero's forward direction and east: 1 facing east, 0 facing north, -1
    // facing west. The limits of 0.95 allow about 18 degrees of error.
    auto facingEast = [&] {
        return glm::dot(game.hero.transform().rotation() * Vector3(0, 0, 1), Vector3(1, 0, 0));
    };

    // Walking off during the delay leaves the hero as it was.
    ASSERT_TRUE(game.WalkIntoHold(game.hero, kUp));
    game.world.StepSeconds(0.5);
    // Still false halfway through the attempt: the inversion comes with the completed hold, not
    // with its start.
    EXPECT_FALSE(manual->InverseRotation);
    game.Walk(kDown, 0.2);
    game.world.StepSeconds(1);
    ASSERT_FALSE(game.crate.HoldManager()->IsAnyoneHold());

    ASSERT_TRUE(game.Take(kUp));
    EXPECT_TRUE(manual->InverseRotation);
    EXPECT_TRUE(follow->InverseRotation);
    game.Walk(kRight, 0.5);
    EXPECT_GT(game.hero.transform().position().x, 1.0f) << "walked east";
    EXPECT_LT(facingEast(), -0.95f) << "facing west";

    game.Drop();
    // No frame is stepped after the drop, so the flag has to be cleared within the drop itself.
    EXPECT_FALSE(manual->InverseRotation) << "at once";
    EXPECT_FALSE(follow->InverseRotation);
    game.Walk(kRight, 0.5);
    EXPECT_GT(facingEast(), 0.95f);
}

TEST(RefHoldsBlock, TheLockedCrateCanBeTakenOnlyOnceTheKeyBoxWasTakenAndStaysFreeAfterItsDrop) {
    Level1 game;
    // The callback ties the crate to the placed copy. The lock is in force as soon as Place
    // returns, before a frame is stepped.
    engine::GameObject& keyObject =
        game.Place("prefabs/KeyBox", Vector3(2.2f, 0.22f, -3), [&](engine::GameObject& copy) {
            copy.GetComponent<RefHoldsBlockComponent>()->blockObjects = {&game.crate};
        });
    auto& key = *keyObject.GetComponent<RefHoldsBlockComponent>();
    EXPECT_TRUE(key.Locked());
    carrytest::BaseHold& south = CarryScenario::Hold(game.crate, "HoldSouth");
    EXPECT_FALSE(south.gameObject().activeSelf());

    // Onto the crate's south hold, where nothing happens.
    game.Walk(kUp, 0.25);
    // As long as the wait in Take, so a capture that fails to appear was not merely cut short.
    game.world.StepSeconds(1.5);
    // Checked before the missing capture, which would prove nothing if the hero had stopped
    // somewhere else.
    EXPECT_LT(GroundDistance(game.hero.transform().position(), south.transform().position()), 0.35f)
        << "the hero stands where the hold is";
    EXPECT_EQ(game.hero.Capture()->CurrentHold(), nullptr);
    EXPECT_FALSE(game.crate.HoldManager()->IsAnyoneHold());

    // Back, then east into the key box's west hold.
    game.Walk(kDown, 0.25);
    ASSERT_TRUE(game.Take(kRight));
    EXPECT_FALSE(key.Locked());
    EXPECT_TRUE(south.gameObject().activeSelf());
    game.DropAndStepBack(kLeft);
    game.world.StepSeconds(1.5);
    // The key must not have been taken again by accident, or the crate would be tried with the key
    // still in hand.
    EXPECT_FALSE(keyObject.GetComponent<InteractiveObjectRoot>()->HoldManager()->IsAnyoneHold());
    // Back in line with the crate, since the way to the key led the hero east and Take walks
    // straight ahead.
    game.WalkToX(0);

    // The key is down again; the crate stays free to take.
    EXPECT_TRUE(south.gameObject().activeSelf());
    ASSERT_TRUE(game.Take(kUp));
    // The joint's body tells which object was taken; the captured flag alone would not.
    EXPECT_EQ(game.hero.Joint()->ConnectedBody(), &CarryScenario::Body(game.crate));
}

// The unlock belongs to the first take. Were it repeated on the second, it would switch on holds
// that the crate had turned off for a reason of its own.
TEST(RefHoldsBlock, ASecondTakeOfTheKeyLeavesHoldsTheirObjectSwitchedOffAlone) {
    Level1 game;
    engine::GameObject& keyObject =
        game.Place("prefabs/KeyBox", Vector3(2.2f, 0.22f, -3), [&](engine::GameObject& copy) {
            copy.GetComponent<RefHoldsBlockComponent>()->blockObjects = {&game.crate};
        });
    ASSERT_TRUE(game.Take(kRight));
    // As a heavy object does while held: its other holds go off.
    game.crate.HoldManager()->EnableHold(false);
    game.DropAndStepBack(kLeft);
    game.world.StepSeconds(1.5);
    ASSERT_TRUE(game.Take(kRight));
    EXPECT_TRUE(keyObject.GetComponent<InteractiveObjectRoot>()->HoldManager()->IsAnyoneHold());
    // Still off after the second take, so the key left the crate's holds alone.
    EXPECT_FALSE(CarryScenario::Hold(game.crate, "HoldSouth").gameObject().activeSelf());
}

TEST(ModifierSetupChecks, TheValidatorNamesValuesOutOfRangeAndAKeyLockingItselfTheLevelStillLoads) {
    // Declared before the world so that it is destroyed after it: the world works from the files
    // in this folder.
    assets_test::AssetFolder folder;
    // Child 0 has one value above the range and one below it, child 1 relies on the defaults, and
    // child 2 lists "." in blockObjects, which stands for the key's own object.
    folder.Write("resources/levels/Broken.json", R"({
      "children": [
        { "name": "Heavy", "components": [ { "type": "HoldManager" },
            { "type": "SpeedModifier", "fields": { "speedModifier": 2, "rotationLerp": 0 } } ] },
        { "name": "Fine", "components": [ { "type": "HoldManager" }, { "type": "SpeedModifier" } ] },
        { "name": "Key", "components": [
            { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "PhysicComponent" }, { "type": "HoldManager" },
            { "type": "InteractiveObjectRoot" }, { "type": "RefHoldsBlockComponent", "fields": { "blockObjects": ["."] } } ] }
      ] })");
    engine::EngineSettings settings;
    // The path must be set before the world is built from these settings, since the checks below
    // read the current asset database.
    settings.assetsPath = folder.path();
    engine::testing::HeadlessWorld world(settings);
    const engine::ValidationReport report = engine::ValidateAssets(engine::AssetDatabase::Current());
    // Child indices in the paths count from zero. The whole list is compared, so the two bad
    // values must give a single problem and the child with defaults none.
    EXPECT_EQ(assets_test::SortedProblems(report),
              (std::vector<std::string>{
                  "resources/levels/Broken.json: /children/0/components/1: speedModifier and "
                  "rotationLerp must lie within 0.01..1: the game keeps them in that range",
                  "resources/levels/Broken.json: /children/2/components/5: blockObjects lists the "
                  "key's own object: it could never be taken",
              }));
    // The problems are reported but do not stop the prefab from loading.
    EXPECT_NE(engine::AssetDatabase::Current().LoadPrefab("levels/Broken"), nullptr);
}
