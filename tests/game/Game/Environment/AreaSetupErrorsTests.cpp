// Badly set-up deliveries and throw areas: named by the validator, survived at run time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetValidator.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/Game/Environment/Areas/ThrowAreaWithDirection.h"
#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"
#include "game/UI/Game/LevelObjects/NecessaryObjectsWidget.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/game/Game/InteractiveObjects/CarryScenario.h"

using engine::Vector3;

// Builds areas and deliveries with parts missing and checks that the mistakes are reported without
// stopping the game. The first test writes asset files with one mistake per object and compares
// the validator's whole report, then loads the level anyway. The second adds two of the same
// mistakes to a running level from code, expects one logged error for each, and carries a crate
// over the faulty pad to its delivery.
TEST(AreaSetupChecks, TheValidatorNamesFileAndPointerButTheLevelStillLoads) {
    // Declared first, so it outlives the settings and the world that read from its path.
    assets_test::AssetFolder folder;
    // A catapult prefab that forgot its marker, placed by a level beside the other mistakes.
    folder.Write("resources/prefabs/Catapult.json", R"({
      "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } }, { "type": "ThrowAreaWithPoint" } ] })");
    // The problems below point into this array by position: /children/2/components/6 is the
    // seventh component of the third child, the ShipmentAreaInteraction of 'Delivered'. Adding or
    // reordering entries shifts those pointers. 'Spare' is the counterexample: it has the same
    // components as 'Needed' but is not marked necessary, so it must not be reported.
    folder.Write("resources/levels/Broken.json", R"({
      "children": [
        { "name": "Needed", "components": [
            { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "PhysicComponent" },
            { "type": "HoldManager" }, { "type": "InteractiveObjectRoot", "fields": { "isNecessaryObject": true } } ] },
        { "name": "Spare", "components": [
            { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "PhysicComponent" },
            { "type": "HoldManager" }, { "type": "InteractiveObjectRoot" } ] },
        { "name": "Delivered", "components": [
            { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "PhysicComponent" },
            { "type": "HoldManager" }, { "type": "InteractiveObjectRoot", "fields": { "isNecessaryObject": true } },
            { "type": "TriggerObserver" }, { "type": "ShipmentAreaInteraction" } ] },
        { "name": "Pad", "components": [
            { "type": "BoxCollider", "fields": { "isTrigger": true } }, { "type": "ThrowAreaWithDirection" } ] },
        { "prefab": "prefabs/Catapult" },
        { "name": "Loose", "components": [ { "type": "TriggerObserver" }, { "type": "ThrowAreaWithDirectionInteraction" }, { "type": "HoldManager" } ] },
        { "name": "Button", "components": [
            { "type": "BoxCollider", "fields": { "isTrigger": true } }, { "type": "DoorArea" } ] }
      ] })");
    engine::EngineSettings settings;
    settings.assetsPath = folder.path();
    // Built after the files are written and the path is set; the current asset database used below
    // is then the one for this folder.
    engine::testing::HeadlessWorld world(settings);
    const engine::ValidationReport report = engine::ValidateAssets(engine::AssetDatabase::Current());
    // Compares the full sorted list, so an extra problem fails the test just as a missing one
    // does. The catapult's mistake appears twice: once in the prefab file, at the component, and
    // once in the level, where the pointer stops at /children/4 because the level file holds only
    // the reference to the prefab.
    EXPECT_EQ(
        assets_test::SortedProblems(report),
        (std::vector<std::string>{
            "resources/levels/Broken.json: /children/0/components/4: necessary object without a "
            "ShipmentAreaInteraction on its root object: it cannot be delivered",
            // Its own body's collider as its sensor: it would pair with everything near it.
            "resources/levels/Broken.json: /children/2/components/6: area sensor 'Delivered' is on layer "
            "'Default', which meets other layers besides 'Area': put it on a layer that meets only those "
            "(it pays for every pair it makes)",
            "resources/levels/Broken.json: /children/3/components/1: throw area without its "
            "'throwDirection' transform: it throws nothing",
            "resources/levels/Broken.json: /children/4: throw area without its 'throwPoint' transform: "
            "it throws nothing",
            "resources/levels/Broken.json: /children/5/components/1: area interaction on an object "
            "without a collider",
            "resources/levels/Broken.json: /children/6/components/1: door area without its 'door': it "
            "opens nothing",
            "resources/prefabs/Catapult.json: /components/1: throw area without its 'throwPoint' "
            "transform: it throws nothing",
        }));
    EXPECT_NE(engine::AssetDatabase::Current().LoadPrefab("levels/Broken"), nullptr);
}

TEST(AreaSetupChecks, AtRunTimeEachMistakeLogsOneErrorAndTheLevelPlaysOn) {
    carrytest::CarryScenario game(0);
    auto& level = game.world.activeScene();
    // An object created from code comes after the level's own start, so it has to be handed to the
    // late injector to join the level's services.
    auto inject = [&](engine::GameObject& o) {
        game.Scene().Resolve<Infrastructure::LateInjection::ILateInjector>().Inject(o);
    };
    // A necessary object without its interaction, out of the way.
    engine::GameObject& needed = level.CreateGameObject("Needed");
    needed.transform().SetPosition(Vector3(3.5f, 0.3f, -5));
    needed.AddComponent<engine::Rigidbody>();
    needed.AddComponent<engine::BoxCollider>();
    auto& root = needed.AddComponent<Game::InteractiveObjects::InteractiveObjectRoot>();
    // Set before the injection, so the object joins as a necessary one and raises the total that
    // the counter shows at the end.
    root.isNecessaryObject = true;
    inject(needed);
    // A launch pad without its direction, across the way to the shipment area.
    engine::GameObject& pad = level.CreateGameObject("Pad");
    pad.transform().SetPosition(Vector3(0, 0, 1));
    auto& trigger = pad.AddComponent<engine::BoxCollider>();
    trigger.SetIsTrigger(true);
    // One unit deep and centred on z = 1, the trigger spans z from 0.5 to 1.5, the same range the
    // carrying loop checks. Its width of 3 reaches 1.5 to either side of the hero's path. Moving
    // or resizing the pad means changing that range too.
    trigger.SetSize(Vector3(3, 1.6f, 1));
    pad.AddComponent<Game::Environment::Areas::ThrowAreaWithDirection>();
    game.world.StepFrames(2);
    // Exactly two, one for each mistake: two frames have run, so an error repeated every frame
    // would already show.
    EXPECT_EQ(game.world.log().Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(game.world.log().Contains(engine::LogLevel::Error,
                                          "Necessary object 'Needed' has no ShipmentAreaInteraction on its "
                                          "root object: it cannot be delivered"));
    EXPECT_TRUE(game.world.log().Contains(
        engine::LogLevel::Error, "Throw area 'Pad' has no throwDirection transform; it throws nothing"));

    // The crate is carried over the pad, unthrown, and delivered; the counter counts both.
    auto& hero = game.Hero("Hero");
    auto& crate = game.Object("Crate");
    ASSERT_TRUE(game.WalkIntoHold(hero, {0, 1}));
    game.world.StepSeconds(1.5);
    game.Push({0, 400});
    // Delivery ends the hold and with it the loop. The limit of 240 frames keeps a crate that
    // never arrives from hanging the test.
    for (int i = 0; i < 240 && crate.HoldManager()->IsAnyoneHold(); ++i) {
        game.world.Step();
        const float z = crate.transform().position().z;
        if (z > 0.5f && z < 1.5f) {
            // The loop condition saw the crate held before this step, so a failure here means that
            // the hold was lost in the step that left the crate over the pad.
            EXPECT_TRUE(crate.HoldManager()->IsAnyoneHold()) << "thrown by a pad that cannot aim";
        }
    }
    game.Release();
    // Well beyond the pad's far edge at 1.5, so the hold ended further along the way and not at
    // the pad.
    EXPECT_GT(crate.transform().position().z, 2.5f);
    auto* widget = level.FindObjectOfType<UI::Game::LevelObjects::NecessaryObjectsWidget>(true);
    // One delivered of two needed: the crate, and 'Needed', which was counted although it can
    // never be delivered.
    EXPECT_EQ(widget->label->text, "1 / 2");
    // Still the two errors from the start: carrying the crate across the faulty pad logged nothing
    // more.
    EXPECT_EQ(game.world.log().Count(engine::LogLevel::Error), 2u);
}
