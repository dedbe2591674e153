// The hold manager's queries and switches on a real object, in the three-hero level.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Lifetime.h"
#include "game/Game/Characters/HeroSwitchService.h"
#include "game/Game/Characters/HeroesEventsService.h"
#include "tests/game/Game/InteractiveObjects/CarryScenario.h"

using carrytest::BaseHold;
using carrytest::CarryScenario;
using carrytest::EventLog;
using engine::Vector3;
using Game::Characters::HeroRoot;
using Lines = std::vector<std::string>;

namespace {

// Level 2 with a kinematic crate between blue and red; its holds are taken by touching
// them with a hero's capture volume.
struct Level2 : CarryScenario {
    // The members are initialised in the order of their declaration, and manager is read from
    // crate, so crate must stay declared before it. The index 1 counts levels from zero and opens
    // level 2.
    Level2()
        : CarryScenario(1),
          blue(Hero("HeroBlue")),
          red(Hero("HeroRed")),
          crate(Spawn("prefabs/SmallCrateKinematic", Vector3(-0.5f, 1.2f, -3))),
          manager(*crate.HoldManager()) {}
    // Selects the hero (switching while needed) and starts its capture of the hold.
    void StartCapture(HeroRoot& hero, const std::string& hold) {
        while (!Heroes().SelectedHero() || Heroes().SelectedHero() != &hero) Switch().SelectNext();
        // By now the hero is the selected one, so any selection change has been raised before the
        // capture starts. The event order expected in the HeroesEvents test depends on this.
        Touch(hero, Hold(crate, hold));
    }
    HeroRoot& blue;
    HeroRoot& red;
    carrytest::InteractiveObjectRoot& crate;
    carrytest::HoldManager& manager;
};

}  // namespace

// Red takes hold before blue, yet the list must still read blue, red. The test then follows the
// queries from no owner through two owners to one.
TEST(HoldManager, OwnersComeInRegistryOrderWhateverTheOrderTheyTookHold) {
    Level2 game;
    EXPECT_TRUE(game.manager.GetOwners().empty());
    EXPECT_EQ(game.manager.GetRandomOwner(), nullptr);
    // Starts as a real hero rather than null, so the check below proves that a failed query clears
    // its out argument instead of leaving it untouched.
    HeroRoot* selected = &game.blue;
    EXPECT_FALSE(game.manager.TryGetSelectedOwner(selected));
    EXPECT_EQ(selected, nullptr);

    game.StartCapture(game.red, "HoldNorth");  // red first
    // Shorter than the 1.0 s a capture lasts, so red is still capturing when blue begins. With the
    // next wait red has had 1.5 s and blue 1.2 s, enough for both to complete.
    game.world.StepSeconds(0.3);
    game.StartCapture(game.blue, "HoldSouth");
    game.world.StepSeconds(1.2);
    ASSERT_TRUE(game.manager.IsAnyoneHold());
    EXPECT_EQ(game.manager.GetOwners(), (std::vector<HeroRoot*>{&game.blue, &game.red}));
    EXPECT_TRUE(game.manager.IsSelectedHeroHold());
    EXPECT_TRUE(game.manager.TryGetSelectedOwner(selected));
    EXPECT_EQ(selected, &game.blue);
    // With two owners drawn evenly, the chance that 64 draws miss one of them is about 2 in 2^64,
    // so the set is in practice sure to show both.
    std::set<HeroRoot*> drawn;
    for (int i = 0; i < 64; ++i) drawn.insert(game.manager.GetRandomOwner());
    EXPECT_EQ(drawn, (std::set<HeroRoot*>{&game.blue, &game.red}));

    // Drop acts on the selected hero, so red lets go and blue stays an owner. The object is then
    // held, but not by the selected hero, which tells the two queries apart.
    game.Switch().SelectNext();  // red selected, blue follows
    game.Drop();
    EXPECT_EQ(game.manager.GetOwners(), (std::vector<HeroRoot*>{&game.blue}));
    EXPECT_FALSE(game.manager.IsSelectedHeroHold());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(game.manager.GetRandomOwner(), &game.blue);
}

// Blue has completed its hold and red is only 0.3 s into its own when the cancel comes, so one
// call meets both states.
TEST(HoldManager, CancelCaptureReleasesOwnersAndLetsACaptureUnderWayComplete) {
    Level2 game;
    EventLog log;
    log.Watch(game.crate);
    game.StartCapture(game.blue, "HoldSouth");
    game.world.StepSeconds(1.1);
    game.StartCapture(game.red, "HoldNorth");
    game.world.StepSeconds(0.3);
    // Forgets the start and complete lines so far, so the next check sees only what the cancel
    // itself raises.
    log.Clear();

    game.manager.CancelCapture();
    EXPECT_EQ(log.lines, (Lines{"hold.end:HeroBlue", "hold.break:HeroBlue"}));
    EXPECT_FALSE(game.blue.Capture()->HasCapturedObject());
    EXPECT_TRUE(game.red.Capture()->HasCapturedObject());
    // 0.3 s before the cancel and 0.8 s after it make 1.1 s, just past the 1.0 s capture, so red
    // completes only if its progress was kept.
    game.world.StepSeconds(0.8);
    EXPECT_EQ(log.lines.back(), "hold.complete:HeroRed");
    EXPECT_EQ(game.manager.GetOwners(), (std::vector<HeroRoot*>{&game.red}));
}

TEST(HoldManager, DisabledHoldsKeepTheirOwnerAndStartNoCapture) {
    Level2 game;
    EventLog log;
    log.Watch(game.crate);
    game.StartCapture(game.blue, "HoldSouth");
    game.world.StepSeconds(1.1);
    // Switches the hold objects off while blue owns one. Ownership must not depend on the hold
    // being active, and the drop below must still raise its end and break events.
    game.manager.EnableHold(false);
    EXPECT_FALSE(game.Hold(game.crate, "HoldNorth").gameObject().activeSelf());
    EXPECT_EQ(game.manager.GetOwners(), (std::vector<HeroRoot*>{&game.blue}));
    log.Clear();
    game.Drop();
    EXPECT_EQ(log.lines, (Lines{"hold.end:HeroBlue", "hold.break:HeroBlue"}));

    // The dropped crate lies in front of blue; walking over it starts nothing.
    log.Clear();
    // A hold that still answered to touch would log a capture start during this walk, so an empty
    // log shows that the disabled holds stay silent.
    game.Push({0, 400});
    game.world.StepSeconds(1);
    game.Release();
    EXPECT_TRUE(log.lines.empty());
    game.manager.EnableHold(true);
    EXPECT_TRUE(game.Hold(game.crate, "HoldNorth").gameObject().activeSelf());
}

// However the object leans, the hands' targets keep its pitch and heading but lose its roll.
TEST(HandsTargets, StayLevelWhenTheObjectRollsKeepingItsPitchAndHeading) {
    Level2 game;
    for (const Vector3 lean : {Vector3(0, 0, 25), Vector3(20, 30, 25), Vector3(-15, 200, -40)}) {
        SCOPED_TRACE(testing::PrintToString(lean.z));
        game.crate.transform().SetEulerAngles(lean);
        // Read before the step, because the step is what levels the targets. Afterwards the
        // original pitch and heading could no longer be taken from the leaning pose.
        std::vector<Vector3> leaning;
        for (const auto& hold : game.manager.holdable)
            leaning.push_back(hold->HandsTargets()->transform().eulerAngles());
        game.world.Step();
        for (size_t i = 0; i < leaning.size(); ++i) {
            const engine::Transform& targets = game.manager.holdable[i]->HandsTargets()->transform();
            // Pitch and heading are kept and roll is set to zero, so angles of (20, 30, 25) would
            // become (20, 30, 0).
            const engine::Quaternion expected = engine::math::Euler(Vector3(leaning[i].x, leaning[i].y, 0));
            // Measures the single angle between the two rotations. Comparing Euler angles one by
            // one could fail on equal rotations, since different triples can describe the same
            // pose.
            EXPECT_LT(glm::degrees(glm::angle(glm::inverse(expected) * targets.rotation())), 0.05f)
                << game.manager.holdable[i]->gameObject().name();
        }
    }
}

TEST(HeroesEvents, CaptureAndSelectionEventsOfEveryRegisteredHeroComeThroughOnce) {
    Level2 game;
    auto& events = game.Scene().Resolve<Game::Characters::HeroesEventsService>();
    Lines lines;
    // Declared after lines and game, so it is destroyed before both, and no late event writes into
    // a list that is already gone.
    engine::Lifetime listening;  // heroes still let go of their holds when the scene goes
    events.OnStartCaptureObject.Subscribe(listening.Token(), [&](HeroRoot* hero, BaseHold*, float duration) {
        // to_string gives six decimals, so a duration of 1 becomes 1.000000 and is cut to 1.0.
        lines.push_back(hero->gameObject().name() + ".start " + std::to_string(duration).substr(0, 3));
    });
    events.OnCompleteCaptureObject.Subscribe(listening.Token(), [&](HeroRoot* hero, BaseHold*) {
        lines.push_back(hero->gameObject().name() + ".complete");
    });
    events.OnLostCaptureObject.Subscribe(listening.Token(), [&](HeroRoot* hero, BaseHold*) {
        lines.push_back(hero->gameObject().name() + ".lost");
    });
    events.OnHeroSelectionChange.Subscribe(listening.Token(), [&](HeroRoot* hero, bool selected) {
        lines.push_back(hero->gameObject().name() + (selected ? ".selected" : ".deselected"));
    });
    // Blue is already selected in this level, so no selection line comes before its start.
    game.StartCapture(game.blue, "HoldSouth");
    game.world.StepSeconds(1.1);
    game.StartCapture(game.red, "HoldNorth");  // switches first
    // Red lets go before its capture has completed, so it gets a lost line without a complete one.
    // Blue keeps its hold and gets no lost line.
    game.Drop();
    EXPECT_EQ(lines, (Lines{"HeroBlue.start 1.0", "HeroBlue.complete", "HeroBlue.deselected",
                            "HeroRed.selected", "HeroRed.start 1.0", "HeroRed.lost"}));
}
