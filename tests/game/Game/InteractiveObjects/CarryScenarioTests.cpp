// Taking, carrying and dropping light objects on the real levels, through the real joystick.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Lifetime.h"
#include "game/Game/Characters/HeroHandsIK.h"
#include "game/Game/Characters/HeroMovement.h"
#include "game/Game/Characters/HeroesEventsService.h"
#include "game/Game/Characters/ObjectThrow.h"
#include "game/Game/InteractiveObjects/KinematicBeforeCapture.h"
#include "game/Game/InteractiveObjects/LightInteractiveObject.h"
#include "game/Game/InteractiveObjects/Outline/BaseOutline.h"
#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"
#include "game/Game/Services/IPauseService.h"
#include "tests/game/Game/InteractiveObjects/CarryScenario.h"

using carrytest::CarryScenario;
using carrytest::EventLog;
using engine::Vector2;
using engine::Vector3;
using Game::Characters::HeroRoot;
using Game::InteractiveObjects::InteractiveObjectRoot;
using Game::InteractiveObjects::LightInteractiveObject;
using Lines = std::vector<std::string>;

namespace {

// Plays captures through on real levels: a joystick push walks a hero into a hold, a delay of
// about one second runs, the capture completes, the object glides into the hands and is then
// carried until something releases it. The tests step the world to a chosen moment of that path,
// interrupt it with a drop, throw, switch, pause, restart or destruction, and check the order of
// events and the physical state of both sides. ExpectCarried and ExpectFree describe the two
// resting states, and Level1 supplies the hero, the crate and a log of their events.
constexpr Vector2 kUp{0, 1};
constexpr Vector2 kDown{0, -1};

// The object must carry the component, because the result is dereferenced without a check.
LightInteractiveObject& Light(InteractiveObjectRoot& object) {
    return *object.gameObject().GetComponent<LightInteractiveObject>();
}

// Carried: joined to the hero, without gravity, hands on it, outline in the captured look.
void ExpectCarried(CarryScenario& game, HeroRoot& hero, InteractiveObjectRoot& object) {
    // The hero's own record and the physics joint are compared separately, so that one cannot be
    // updated without the other.
    EXPECT_EQ(hero.Joint()->ConnectedBody(), &game.Body(object));
    EXPECT_EQ(hero.Joint()->joint->connectedBody(), &game.Body(object));
    EXPECT_FALSE(game.Body(object).useGravity());
    // During the glide the hero is kinematic and may not walk. This check and the one on CanMove
    // therefore also prove that the glide has ended.
    EXPECT_FALSE(hero.Physic()->Rigidbody()->isKinematic());
    EXPECT_TRUE(hero.HandsIK()->IsActive());
    EXPECT_GT(game.OutlineOf(object).OutlineWidth(), 0);
    EXPECT_TRUE(hero.Movement()->manualMove->CanMove);
}

// Free: nothing joined, gravity back, hands down, outline gone, the hero dynamic and free to walk.
void ExpectFree(CarryScenario& game, HeroRoot& hero, InteractiveObjectRoot& object) {
    EXPECT_EQ(hero.Joint()->ConnectedBody(), nullptr);
    // A joint still connected here would keep dragging the object even though the hero's record
    // says nothing is held.
    EXPECT_EQ(hero.Joint()->joint->connectedBody(), nullptr);
    EXPECT_TRUE(game.Body(object).useGravity());
    EXPECT_FALSE(hero.Physic()->Rigidbody()->isKinematic());
    EXPECT_FALSE(hero.HandsIK()->IsActive());
    EXPECT_EQ(game.OutlineOf(object).OutlineWidth(), 0);
    EXPECT_TRUE(hero.Movement()->manualMove->CanMove);
    EXPECT_TRUE(hero.Movement()->aiMove->CanMove);
    EXPECT_FALSE(Light(object).IsAligning());
}

// Level 1: the hero walks up to the crate and stands in its south hold.
struct Level1 : CarryScenario {
    // Members are initialised in the order they are declared, so hero and crate are bound before
    // the body hands them to the log.
    Level1() : CarryScenario(0), hero(Hero("Hero")), crate(Object("Crate")) {
        log.Watch(hero);
        log.Watch(crate);
    }
    // Returns nothing because gtest's ASSERT macros need a void function. They leave only this
    // helper, not the test that called it.
    void TakeCrate() {
        ASSERT_TRUE(WalkIntoHold(hero, kUp));
        world.StepSeconds(1.5);  // the delay, then the glide
        ASSERT_EQ(hero.Joint()->ConnectedBody(), &Body(crate));
    }
    HeroRoot& hero;
    InteractiveObjectRoot& crate;
    // Declared last and so destroyed first: it unsubscribes its handlers while the scene of the
    // base class still exists.
    EventLog log;
};

}  // namespace

TEST(CaptureCycle, StayingTheDelayCompletesLeavingEarlyBreaks) {
    struct Case {
        double stay;
        Lines expected;
    };
    // The order within each list matters. On a break the hero reports its loss before the hold
    // does; on a completion the hold reports first. The early break has no "hold.end", since the
    // hold was never completed.
    const Case cases[] = {
        {0.5, {"Hero.start", "hold.start:Hero", "Hero.lost", "hold.break:Hero"}},
        {1.05, {"Hero.start", "hold.start:Hero", "hold.complete:Hero", "Hero.complete"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stay " << c.stay);
        Level1 game;
        ASSERT_TRUE(game.WalkIntoHold(game.hero, kUp));
        EXPECT_EQ(game.OutlineOf(game.crate).OutlineWidth() > 0, true) << "ready while capturing";
        // The hero stands still for about 0.48 s in the first case and 1.03 s in the second before
        // it is pushed away. Only the second outlasts the delay, and walking off afterwards takes
        // the crate along instead of losing it.
        game.world.StepSeconds(c.stay - 1.0 / 60);
        game.Push(kDown * 400.0f);  // walk off
        game.world.StepSeconds(0.6);
        game.Release();
        game.world.StepSeconds(0.5);
        EXPECT_EQ(game.log.lines, c.expected);
    }
}

TEST(CaptureCycle, AFollowerWalkingThroughAHoldCapturesNothing) {
    // Level indices start at 0, so this is level 2 with its two heroes.
    CarryScenario game(1);
    auto& blue = game.Hero("HeroBlue");
    auto& red = game.Hero("HeroRed");
    // A crate right on the follower's way to the selected hero.
    auto& crate = game.Spawn("prefabs/SmallCrateKinematic", Vector3(-0.5f, 0.22f, -5.6f));
    EventLog log;
    log.Watch(red);
    log.Watch(crate);
    // Counts holds that enter the follower's capture volume. Without it the empty log would also
    // pass if red had simply missed the crate.
    int touches = 0;
    engine::Lifetime listening;
    red.Capture()->observer->OnEnter.Subscribe(listening.Token(), [&](engine::Collider* other) {
        if (other && other->gameObject().GetComponent<carrytest::BaseHold>()) ++touches;
    });
    game.Push({-400, 0});  // blue walks west; red follows past the crate
    game.world.StepSeconds(1.2);
    game.Release();
    // Longer than the capture delay, so a capture begun in passing would also have time to
    // complete.
    game.world.StepSeconds(2);
    EXPECT_GT(touches, 0) << "the follower did step through a hold";
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(red.Capture()->HasCapturedObject());
    EXPECT_FALSE(blue.Capture()->HasCapturedObject());
}

TEST(CaptureCycle, ThePauseHoldsTheDelay) {
    Level1 game;
    auto& pause = game.Scene().Resolve<Game::Services::IPauseService>();
    ASSERT_TRUE(game.WalkIntoHold(game.hero, kUp));
    game.world.StepSeconds(0.5);
    pause.Pause();
    // Three times the delay: if paused time counted, the crate would be held by now.
    game.world.StepSeconds(3);
    EXPECT_FALSE(game.crate.HoldManager()->IsAnyoneHold());
    pause.Run();
    // Unpaused time is now 0.5 + 0.35 = 0.85 s, still short of the delay. The next 0.3 s brings it
    // to 1.15 s, past it.
    game.world.StepSeconds(0.35);
    EXPECT_FALSE(game.crate.HoldManager()->IsAnyoneHold());
    game.world.StepSeconds(0.3);
    EXPECT_TRUE(game.crate.HoldManager()->IsAnyoneHold());
    EXPECT_EQ(game.log.lines.back(), "Hero.complete");
}

TEST(Carry, TheCrateGlidesIntoTheHandsAndStaysThereWalkingALoopAtFullSpeed) {
    Level1 game;
    // The glide's first steps come on the tween update after the completion, not inside it.
    struct AtCompletion {
        // Each default is the opposite of what is expected below, so a handler that never ran
        // would fail the checks.
        bool kinematic = true, canMove = false, gravity = false;
    } atCompletion;
    engine::Lifetime listening;
    game.hero.Capture()->OnCaptureComplete.Subscribe(
        listening.Token(), [&](HeroRoot* hero, carrytest::BaseHold*) {
            atCompletion = {hero->Physic()->Rigidbody()->isKinematic(), hero->Movement()->manualMove->CanMove,
                            game.Body(game.crate).useGravity()};
        });
    ASSERT_TRUE(game.WalkIntoHold(game.hero, kUp));
    // At most 1.5 s of frames. The loop stops on the very step that completes the capture, which
    // the checks before the next step depend on.
    for (int i = 0; i < 90 && !game.crate.HoldManager()->IsAnyoneHold(); ++i) game.world.Step();
    ASSERT_TRUE(Light(game.crate).IsAligning());
    EXPECT_FALSE(atCompletion.kinematic);
    EXPECT_TRUE(atCompletion.canMove);
    EXPECT_TRUE(atCompletion.gravity);
    // One more step lets the glide begin: from here the hero is frozen and the crate weightless
    // until it reaches the hands.
    game.world.Step();
    EXPECT_TRUE(game.hero.Physic()->Rigidbody()->isKinematic());
    EXPECT_FALSE(game.hero.Movement()->manualMove->CanMove);
    EXPECT_FALSE(game.Body(game.crate).useGravity());
    EXPECT_EQ(game.OutlineOf(game.crate).OutlineColor(), Light(game.crate).outline->captured);
    EXPECT_TRUE(game.hero.HandsIK()->IsActive());
    game.world.StepSeconds(0.45);
    ExpectCarried(game, game.hero, game.crate);
    EXPECT_LT(engine::math::Distance(game.crate.transform().position(), game.Placement(game.hero).position()),
              0.02f);

    // Ten seconds round a circle at full speed, one physics step per frame.
    float worstDistance = 0, worstSpeed = 0;
    // Positions are taken in the hero's own space, so its walking and turning cancel out and only
    // the crate's slip against the hero remains.
    Vector3 lastLocal = game.hero.transform().InverseTransformPoint(game.crate.transform().position());
    // Steer only moves a finger that is already down, so the press has to come first.
    game.Press();
    const float dt = 0.02f;
    for (int i = 0; i < 500; ++i) {
        // Three radians per second for ten seconds is 30 radians, nearly five full circles. Angle
        // 0 gives (0, 1), straight up on the joystick, and a quarter turn gives (1, 0), to the
        // right.
        const float angle = 3.0f * dt * static_cast<float>(i);  // radians, turning right
        game.Steer(Vector2(std::sin(angle), std::cos(angle)) * 400.0f, dt);
        const Vector3 local = game.hero.transform().InverseTransformPoint(game.crate.transform().position());
        worstDistance = std::max(worstDistance, engine::math::Distance(game.crate.transform().position(),
                                                                       game.Placement(game.hero).position()));
        worstSpeed = std::max(worstSpeed, engine::math::Distance(local, lastLocal) / dt);
        lastLocal = local;
    }
    game.Release();
    // The first limit bounds how far the crate strays from its placement point, the second how
    // fast it jitters. At 0.02 s a step, 0.5 m/s allows 1 cm of slip per step.
    EXPECT_LT(worstDistance, 0.05f);
    EXPECT_LT(worstSpeed, 0.5f);
    ExpectCarried(game, game.hero, game.crate);
}

TEST(Carry, WalkingIntoAWallAtFullSpeedNeverPushesTheCrateThroughIt) {
    Level1 game;
    game.TakeCrate();
    // West, into the west wall (inner face at x = -4.5, centre -4.7, outer face -4.9), for
    // three seconds.
    float leastX = 100;
    game.Press();
    for (int i = 0; i < 150; ++i) {
        game.Steer({-400, 0}, 0.02);
        // The minimum over all steps is kept, so a brief dip into the wall counts even if the
        // crate comes back out.
        leastX = std::min(leastX, game.crate.transform().position().x);
    }
    game.Release();
    // The distance to the hands is judged only after the push has ended and the crate has had time
    // to settle.
    game.world.StepSeconds(0.5);
    EXPECT_GT(leastX, -4.5f) << "the crate's centre went past the wall's face";
    ExpectCarried(game, game.hero, game.crate);
    EXPECT_LT(engine::math::Distance(game.crate.transform().position(), game.Placement(game.hero).position()),
              0.05f);
}

TEST(Carry, TheDropSignalLetsGoAndTheCrateFalls) {
    Level1 game;
    game.TakeCrate();
    // Drops the events of the take, leaving only those of the release to compare.
    game.log.Clear();
    game.Drop();
    // No step lies between the signal and this check, so the release has to happen inside the
    // signal itself. Unlike a break during the delay, a completed hold reports its end before the
    // break.
    EXPECT_EQ(game.log.lines, (Lines{"Hero.lost", "hold.end:Hero", "hold.break:Hero"}));
    ExpectFree(game, game.hero, game.crate);
    // A second drop with nothing held does nothing.
    game.log.Clear();
    game.Drop();
    EXPECT_TRUE(game.log.lines.empty());
    // The crate lands in front of the hero; one that stays in its hold would take it again.
    game.Push(kDown * 400.0f);
    game.world.StepSeconds(0.3);
    game.Release();
    game.world.StepSeconds(1);
    EXPECT_NEAR(game.crate.transform().position().y, 0.22f, 0.03f) << "on the floor";
    // Still empty after the crate has landed: the hero was out of its holds by then and did not
    // take it again.
    EXPECT_TRUE(game.log.lines.empty());
    ExpectFree(game, game.hero, game.crate);
}

// Level 2: blue (selected) and red each carry a crate spawned in front of them.
TEST(Carry, OnlyTheSelectedHeroDropsOthersKeepTheirObjects) {
    CarryScenario game(1);
    auto& blue = game.Hero("HeroBlue");
    auto& red = game.Hero("HeroRed");
    auto& blueCrate = game.Spawn("prefabs/SmallCrate", Vector3(-2, 0.22f, -3.2f));
    auto& redCrate = game.Spawn("prefabs/Sack", Vector3(1, 0.17f, -3.7f));
    ASSERT_TRUE(game.WalkIntoHold(blue, kUp));
    game.world.StepSeconds(1.5);
    // The joystick moves the selected hero, so blue has to finish its capture before the selection
    // passes to red.
    game.Switch().SelectNext();
    game.world.StepSeconds(1);  // the camera glide keeps the joystick off
    ASSERT_TRUE(game.WalkIntoHold(red, kUp));
    game.world.StepSeconds(1.5);
    ExpectCarried(game, blue, blueCrate);
    ExpectCarried(game, red, redCrate);

    game.Drop();
    ExpectFree(game, red, redCrate);
    ExpectCarried(game, blue, blueCrate);
    // A further second would show a release of blue's crate that came late.
    game.world.StepSeconds(1);
    ExpectCarried(game, blue, blueCrate);
}

TEST(Carry, ASwitchDuringTheDelayLetsTheCaptureCompleteUnlessTheOldHeroWalksOff) {
    struct Case {
        const char* name;
        Vector3 redAt;  // where the new selected hero stands when the switch comes
        bool completes;
    };
    // The crate and blue are near x = -2, so red stands about 2 m to the east in the first case
    // and 6 m in the second. Only the larger gap makes blue, now a follower, leave the hold.
    const Case cases[] = {{"red close by", Vector3(0, 0, -4), true},
                          {"red far away", Vector3(4, 0, -6.5f), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarryScenario game(1);
        auto& blue = game.Hero("HeroBlue");
        auto& red = game.Hero("HeroRed");
        auto& crate = game.Spawn("prefabs/SmallCrate", Vector3(-2, 0.22f, -3.2f));
        EventLog log;
        log.Watch(blue);
        log.Watch(crate);
        ASSERT_TRUE(game.WalkIntoHold(blue, kUp));
        // Red is moved only after blue's capture has started, and before the switch, so its
        // distance is settled when blue becomes the follower.
        red.transform().SetPosition(c.redAt);
        game.world.StepSeconds(0.2);
        game.Switch().SelectNext();
        // With the 0.2 s before the switch this makes 1.7 s, enough for the delay and the glide
        // after it.
        game.world.StepSeconds(1.5);
        const Lines completed{"HeroBlue.start", "hold.start:HeroBlue", "hold.complete:HeroBlue",
                              "HeroBlue.complete"};
        const Lines broken{"HeroBlue.start", "hold.start:HeroBlue", "HeroBlue.lost", "hold.break:HeroBlue"};
        EXPECT_EQ(log.lines, c.completes ? completed : broken);
        if (c.completes) ExpectCarried(game, blue, crate);
    }
}

TEST(Carry, AReleaseDuringTheGlideLeavesNothingJoined) {
    enum class How { Drop, Throw, Cancel };
    struct Case {
        How how;
        double after;  // seconds after the completion
    };
    // At 0 the release comes right after the completing step, before the glide has moved anything;
    // at 0.15 s it interrupts a glide in progress.
    const Case cases[] = {
        {How::Drop, 0}, {How::Drop, 0.15}, {How::Throw, 0.15}, {How::Cancel, 0}, {How::Cancel, 0.15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "how " << static_cast<int>(c.how) << " after " << c.after);
        Level1 game;
        bool completed = false;
        engine::Lifetime listening;
        game.hero.Capture()->OnCaptureComplete.Subscribe(
            listening.Token(), [&](HeroRoot*, carrytest::BaseHold*) { completed = true; });
        ASSERT_TRUE(game.WalkIntoHold(game.hero, kUp));
        for (int i = 0; i < 120 && !completed; ++i) game.world.Step();
        ASSERT_TRUE(completed);
        game.world.StepSeconds(c.after);
        if (c.after > 0) {
            ASSERT_TRUE(Light(game.crate).IsAligning());
        }
        switch (c.how) {
            case How::Drop:
                game.Drop();
                break;
            case How::Throw:
                game.hero.Throw()->ThrowObject(Vector3(0, 0, 200));
                break;
            case How::Cancel:
                game.crate.HoldManager()->CancelCapture();
                break;
        }
        // Checked before any step, so each kind of release must clear the capture at once.
        EXPECT_FALSE(game.hero.Capture()->HasCapturedObject());
        // The hero walks again, away before the falling crate's holds come down on it.
        game.Push(kDown * 400.0f);
        game.world.StepSeconds(0.2);
        // A hero left kinematic or barred from walking by the interrupted glide would not reach
        // this speed.
        EXPECT_LT(game.hero.Physic()->Rigidbody()->velocity().z, -4.0f);
        game.Release();
        game.world.StepSeconds(0.5);
        // About 0.7 s have passed since the release, more than the glide takes. A glide that had
        // kept running would have joined the crate by now and fail here.
        ExpectFree(game, game.hero, game.crate);
        EXPECT_FALSE(game.hero.Capture()->HasCapturedObject());
    }
}

TEST(Throw, AThrowReleasesTheCrateBeforePushingItAndNeedsSomethingHeld) {
    Level1 game;
    int throws = 0;
    engine::Lifetime listening;
    game.hero.Throw()->OnThrow.Subscribe(listening.Token(), [&] { ++throws; });
    game.hero.Throw()->ThrowObject(Vector3(0, 0, 300));
    EXPECT_EQ(throws, 0) << "nothing held";
    // Inside the delay nobody owns the crate yet: it refuses, and the capture goes on.
    ASSERT_TRUE(game.WalkIntoHold(game.hero, kUp));
    // The capture has started but is not complete. The refused throw must neither raise OnThrow
    // nor cancel that capture.
    game.hero.Throw()->ThrowObject(Vector3(0, 300, 300));
    EXPECT_EQ(throws, 0) << "the crate refused";
    EXPECT_TRUE(game.hero.Capture()->HasCapturedObject());
    game.world.StepSeconds(1.5);
    ASSERT_EQ(game.hero.Joint()->ConnectedBody(), &game.Body(game.crate));
    game.hero.Throw()->ThrowObject(Vector3(0, 300, 300));
    EXPECT_EQ(throws, 1);
    // Nothing has been stepped since the throw, so the joint is already gone when the force takes
    // effect and the hero is not pulled along.
    ExpectFree(game, game.hero, game.crate);
    game.world.StepFrames(3);
    // One step of force: the crate leaves with about direction x step of velocity change.
    EXPECT_GT(game.Body(game.crate).velocity().z, 4.0f);
    EXPECT_GT(game.crate.transform().position().z, game.hero.transform().position().z);
}

TEST(KinematicBeforeCapture, TheObjectHangsStillUntilItsFirstCaptureCompletes) {
    CarryScenario game(0);
    auto& hero = game.Hero("Hero");
    auto& crate = game.Spawn("prefabs/BarrelKinematic", Vector3(2, 1.5f, -3));
    // In a second of free fall the barrel would have dropped the whole 1.5 m to the floor.
    game.world.StepSeconds(1);
    EXPECT_NEAR(crate.transform().position().y, 1.5f, 1e-4f) << "no fall";
    EXPECT_TRUE(game.Body(crate).isKinematic());
    auto* kinematic = crate.gameObject().GetComponent<Game::InteractiveObjects::KinematicBeforeCapture>();
    // Reports the contact directly, so the hero need not walk to the hanging barrel. No exit is
    // reported either, and the delay runs undisturbed to its end between 0.9 and 1.1 s.
    game.Touch(hero, game.Hold(crate, "HoldWest"));
    game.world.StepSeconds(0.9);
    EXPECT_TRUE(game.Body(crate).isKinematic()) << "still within the delay";
    game.world.StepSeconds(0.2);
    EXPECT_TRUE(kinematic->WasCaptured());
    EXPECT_FALSE(game.Body(crate).isKinematic());
}

TEST(Carry, ADestroyedHeroOrObjectLeavesNothingPointingAtIt) {
    enum class Gone { HeroMidGlide, HeroCarrying, ObjectMidGlide, ObjectCarried };
    for (Gone gone : {Gone::HeroMidGlide, Gone::HeroCarrying, Gone::ObjectMidGlide, Gone::ObjectCarried}) {
        SCOPED_TRACE(static_cast<int>(gone));
        Level1 game;
        int lost = 0;
        // Listens on the scene's service and not on the hero's capture, so the subscription does
        // not hang on either of the objects about to be destroyed.
        auto& events = game.Scene().Resolve<Game::Characters::HeroesEventsService>();
        engine::Lifetime listening;
        events.OnLostCaptureObject.Subscribe(listening.Token(),
                                             [&](HeroRoot*, carrytest::BaseHold*) { ++lost; });
        ASSERT_TRUE(game.WalkIntoHold(game.hero, kUp));
        for (int i = 0; i < 90 && !game.crate.HoldManager()->IsAnyoneHold(); ++i) game.world.Step();
        // 0.1 s after the completion the glide is still running; after 0.5 s it is over and the
        // crate is carried.
        game.world.StepSeconds(gone == Gone::HeroMidGlide || gone == Gone::ObjectMidGlide ? 0.1 : 0.5);
        const bool heroGoes = gone == Gone::HeroMidGlide || gone == Gone::HeroCarrying;
        if (heroGoes) {
            engine::Destroy(game.hero.gameObject());
        } else {
            engine::Destroy(game.crate.gameObject());
        }
        // Long enough for a glide that survived the destruction to finish and touch the side that
        // is left.
        game.world.StepSeconds(0.5);
        // Only the surviving side is read, as the reference to the other one no longer has an
        // object behind it.
        if (heroGoes) {
            EXPECT_TRUE(game.Body(game.crate).useGravity());
            EXPECT_FALSE(game.crate.HoldManager()->IsAnyoneHold());
            EXPECT_EQ(game.OutlineOf(game.crate).OutlineWidth(), 0);
            EXPECT_FALSE(Light(game.crate).IsAligning());
        } else {
            // Exactly one loss: both the mid-glide and the carried case must report it, and
            // neither may report it twice.
            EXPECT_EQ(lost, 1);
            EXPECT_FALSE(game.hero.Capture()->HasCapturedObject());
            EXPECT_EQ(game.hero.Joint()->ConnectedBody(), nullptr);
            EXPECT_EQ(game.hero.Joint()->joint->connectedBody(), nullptr);
            EXPECT_FALSE(game.hero.Physic()->Rigidbody()->isKinematic());
            EXPECT_TRUE(game.hero.Movement()->manualMove->CanMove);
            EXPECT_FALSE(game.hero.HandsIK()->IsActive());
        }
    }
}

TEST(Carry, ARestartDuringTheGlideLeavesTheNewSceneClean) {
    Level1 game;
    ASSERT_TRUE(game.WalkIntoHold(game.hero, kUp));
    for (int i = 0; i < 90 && !game.crate.HoldManager()->IsAnyoneHold(); ++i) game.world.Step();
    game.world.StepSeconds(0.1);
    game.Scene().Resolve<engine::di::SignalBus>().Fire<Infrastructure::Signals::RestartLevelSignal>();
    // Covers the reload and any leftover of the old glide that might still act on the new scene.
    game.world.StepSeconds(2);
    // Looked up again because game.crate and game.hero still refer to the objects of the scene
    // before the restart.
    auto& crate = game.Object("Crate");
    auto& hero = game.Hero("Hero");
    // Compares addresses only, without reading the old crate.
    EXPECT_NE(&crate, &game.crate);
    EXPECT_FALSE(crate.HoldManager()->IsAnyoneHold());
    EXPECT_FALSE(hero.Physic()->Rigidbody()->isKinematic());
    EXPECT_TRUE(hero.Movement()->manualMove->CanMove);
}

TEST(NecessaryLevelObjects, ANecessaryObjectAddsItselfOnceOthersStayOut) {
    CarryScenario game(0);
    auto& necessary = game.Scene().Resolve<Game::InteractiveObjects::Services::NecessaryLevelObjects>();
    EXPECT_EQ(necessary.Count(), 1) << "level 1's crate";
    const engine::GameObject* source = engine::Resources::Load("prefabs/Sack");
    // Instantiated by hand because Spawn would inject the copy straight away, before the flag
    // below is set.
    engine::GameObject& copy =
        engine::Instantiate(*source, Vector3(2, 0.2f, 0), engine::Quaternion(1, 0, 0, 0));
    copy.GetComponent<InteractiveObjectRoot>()->isNecessaryObject = true;
    auto& injector = game.Scene().Resolve<Infrastructure::LateInjection::ILateInjector>();
    injector.Inject(copy);
    // The second injection must not register the sack again: the count goes from 1 to 2, not 3.
    injector.Inject(copy);
    game.world.StepFrames(2);
    ASSERT_EQ(necessary.Count(), 2);
    // New entries go to the end, after the level's own crate at index 0.
    EXPECT_EQ(necessary.Items()[1], copy.GetComponent<InteractiveObjectRoot>());
}
