// Pushing heavy objects and moving group objects as a team on the real levels, through
// the joystick and the switch button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetValidator.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/Game/Characters/HeroHandsIK.h"
#include "game/Game/Characters/ObjectThrow.h"
#include "game/Game/InteractiveObjects/Group/GroupInteractiveObject.h"
#include "game/Game/InteractiveObjects/HeavyInteractiveObject.h"
#include "game/Game/InteractiveObjects/HeavyObjectPhysicStabilize.h"
#include "game/Game/InteractiveObjects/Hold/HoldPointWithPlacement.h"
#include "game/Game/InteractiveObjects/Outline/BaseOutline.h"
#include "game/Game/InteractiveObjects/UI/GroupObjectHoldTip.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/game/Game/InteractiveObjects/HeavyScenario.h"

using engine::Vector2;
using engine::Vector3;
using Game::Characters::HeroRoot;
using Game::InteractiveObjects::InteractiveObjectRoot;
using heavytest::HeavyScenario;
using heavytest::LogLevel;

namespace {

// Joystick directions, with x along world x and y along world z. kUp therefore means north (+z),
// and such a vector can be compared directly with a Vector2 built from a position's x and z.
constexpr Vector2 kUp{0, 1};
constexpr Vector2 kDown{0, -1};
constexpr float kHeroSpeed = 5;  // the hero prefab's default speed, m/s

// The expected colours come from the object's own outline component, so the tests follow the
// asset's settings instead of literal colours. The result is dereferenced unchecked: the object
// must have a BaseOutline.
const Game::InteractiveObjects::Outline::BaseOutline& OutlineLook(InteractiveObjectRoot& object) {
    return *object.gameObject().GetComponentInChildren<Game::InteractiveObjects::Outline::BaseOutline>(true);
}

// World position of the spot where a hero stands while holding. It goes along with the object, so
// callers read it again after each step. The reference cast throws std::bad_cast for a hold of
// another kind, which fails the test.
Vector3 PlaceOf(carrytest::BaseHold& hold) {
    auto& withPlacement = dynamic_cast<Game::InteractiveObjects::Hold::HoldPointWithPlacement&>(hold);
    return withPlacement.PlacementPoint()->Point()->position();
}

// Horizontal distance with the height left out: (0, 0, 0) and (3, 7, 4) are 5 apart.
float Ground(const Vector3& a, const Vector3& b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

int Layer(const char* name) {
    return engine::Physics::NameToLayer(name);
}

// Level 4: the hero walks north into the heavy crate's south hold.
struct CrateLevel : HeavyScenario {
    // The base loads the level first, so the two lookups by name find their objects. Both
    // references point into that level and are valid only as long as this struct lives.
    CrateLevel()
        : HeavyScenario(heavytest::kHeavyCrateLevel), hero(Hero("Hero")), crate(Object("HeavyCrate")) {}
    HeroRoot& hero;
    InteractiveObjectRoot& crate;
};

}  // namespace

// Follows one capture through its phases: frozen crate, end of the delay, glide, joint, push and
// pull, release, frozen again. The phases build on each other, so a step moved or shortened
// changes what the later checks see.
TEST(HeavyObject, TheHeroGlidesToItsPlaceAndPushesAndPullsTheCrate) {
    CrateLevel game;
    auto& hold = game.Hold(game.crate, "HoldSouth");
    game.world.StepSeconds(0.5);
    ASSERT_TRUE(game.Body(game.crate).isKinematic()) << "stabilised where the level put it";
    bool completed = false;
    // Declared after the level and the flag, so it is destroyed before them and the callback
    // cannot outlive what it refers to. The other listeners in these tests rely on the same order.
    engine::Lifetime listening;
    game.hero.Capture()->OnCaptureComplete.Subscribe(
        listening.Token(), [&](HeroRoot*, carrytest::BaseHold*) { completed = true; });
    ASSERT_TRUE(game.WalkIntoHold(game.hero, kUp));
    // The cap makes a capture that never completes fail in the checks below instead of looping
    // forever.
    for (int i = 0; i < 90 && !completed; ++i) game.world.Step();
    game.world.Step();  // the glide's first step
    EXPECT_FALSE(game.Hold(game.crate, "HoldNorth").gameObject().activeSelf()) << "nobody else can take it";
    // Completing the capture does not yet free the crate: it stays kinematic while the hero
    // glides, and turns dynamic once the two are joined, as the checks after the next wait show.
    EXPECT_TRUE(game.Body(game.crate).isKinematic());
    EXPECT_EQ(game.OutlineOf(game.crate).OutlineColor(), OutlineLook(game.crate).ready)
        << "captured only at the end";
    EXPECT_TRUE(game.hero.HandsIK()->IsActive());
    // Long enough for the glide to end. From here the hero stands within 3 cm of its place, the
    // joint holds the crate and the outline has gone from the ready to the captured colour.
    game.world.StepSeconds(0.35);
    EXPECT_LT(Ground(game.hero.transform().position(), PlaceOf(hold)), 0.03f);
    EXPECT_EQ(game.hero.Joint()->ConnectedBody(), &game.Body(game.crate));
    EXPECT_FALSE(game.Body(game.crate).isKinematic());
    EXPECT_EQ(game.OutlineOf(game.crate).OutlineColor(), OutlineLook(game.crate).captured);

    // Push north, then pull back south: the crate goes along, nobody is launched.
    heavytest::DragWatch watch;
    for (Vector2 direction : {kUp, kDown}) {
        // Read again for each direction, so the pull is measured from where the push ended.
        const float zBefore = game.crate.transform().position().z;
        game.Press();
        for (int i = 0; i < 60; ++i) {
            // Sixty frames of 1/60 s make one second of steering per direction. Sampling inside
            // the loop catches a short spike in speed or drift that the end positions would hide.
            game.Steer(direction * 400.0f, 1.0 / 60);
            watch.Sample({&game.Body(game.crate), &game.Body(game.hero)});
            watch.Drift(game.hero.transform().position(), PlaceOf(hold));
            EXPECT_LT(game.hero.transform().position().y, 0.1f);
        }
        game.Release();
        const float moved = game.crate.transform().position().z - zBefore;
        // Multiplying by the direction's sign lets one check serve both ways: a pull that moves
        // the crate by -2 m gives -2 * -1 = 2, which passes.
        EXPECT_GT(moved * direction.y, 1.5f) << "moved " << moved;
    }
    // The limit is 1.5 * 5 = 7.5 m/s for both bodies. A joint that fights the physics and flings
    // one of them would exceed it.
    EXPECT_LT(watch.fastest, 1.5f * kHeroSpeed);
    EXPECT_LT(watch.worstDrift, 0.1f);

    game.Drop();
    // Checked with no step in between: the release itself must clear the joint and the hands,
    // switch the other hold back on and remove the outline. The crate stays dynamic until it has
    // come to rest.
    EXPECT_EQ(game.hero.Joint()->ConnectedBody(), nullptr);
    EXPECT_FALSE(game.hero.HandsIK()->IsActive());
    EXPECT_TRUE(game.Hold(game.crate, "HoldNorth").gameObject().activeSelf());
    EXPECT_EQ(game.OutlineOf(game.crate).OutlineWidth(), 0);
    EXPECT_FALSE(game.Body(game.crate).isKinematic());
    game.Push(kUp * 400.0f);  // the hero faces south now: step back off the crate
    game.world.StepSeconds(0.3);
    game.Release();
    game.world.StepSeconds(1);
    EXPECT_TRUE(game.Body(game.crate).isKinematic()) << "frozen once it rests";
    EXPECT_EQ(game.crate.gameObject().layer(), Layer("Default"));
}

namespace {

// The hero walks up into the crate's south hold and waits out the capture: true once it
// completed (the listener ends here, before the level goes).
bool CaptureTheCrateFromTheSouth(CrateLevel& game) {
    game.world.StepSeconds(0.5);
    bool completed = false;
    engine::Lifetime listening;
    game.hero.Capture()->OnCaptureComplete.Subscribe(
        listening.Token(), [&](HeroRoot*, carrytest::BaseHold*) { completed = true; });
    if (!game.WalkIntoHold(game.hero, kUp)) return false;
    // Returns at the completion, while the glide is still to come, so that callers can steer
    // during it. False means either that no hold was reached or that the 90 steps ran out.
    for (int i = 0; i < 90 && !completed; ++i) game.world.Step();
    return completed;
}

}  // namespace

// Found at 30 frames a second: a hero that kept pushing while it glided onto the crate's
// hold walked on into the still kinematic crate for every physics step of a frame, ended
// the glide tipped and was joined to the crate so, pushing it askew into a door frame.
TEST(HeavyObject, AtAnyFrameRateTheHeroGlidesOntoTheCrateUprightAndPushesItStraight) {
    // Each rate simulates the same second. With physics steps of 0.02 s, a frame at 60 a second
    // holds at most one step, but a frame of 1/20 s holds two or three, and those run on a single
    // joystick reading.
    for (int rate : {60, 30, 20}) {
        SCOPED_TRACE(std::to_string(rate) + " frames a second");
        // A fresh level for each rate, so the crate starts from the same place and a push at one
        // rate cannot affect the next.
        CrateLevel game;
        ASSERT_TRUE(CaptureTheCrateFromTheSouth(game));
        const float zBefore = game.crate.transform().position().z;
        game.Press();  // on through the glide, as a player does
        for (int frame = 0; frame < rate; ++frame) game.Steer(kUp * 400.0f, 1.0 / rate);
        game.Release();
        EXPECT_EQ(game.hero.Joint()->ConnectedBody(), &game.Body(game.crate));
        // The pair leans as one while it is pushed; what the joint keeps is the lean of the
        // hero against the crate, which is what the glide left.
        const engine::Quaternion heroInCrate =
            glm::inverse(game.crate.transform().rotation()) * game.hero.transform().rotation();
        // The hero's up axis seen from the crate: its y is the cosine of the lean between the two,
        // about 0.99985 at one degree. The clamp matters because rounding can push the value just
        // above 1, where acos gives NaN and the check would fail for an upright hero.
        const Vector3 up = heroInCrate * Vector3(0, 1, 0);
        EXPECT_LT(glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f))), 1.0f);
        // DeltaAngle takes the short way round, so a yaw of 359 degrees counts as 1 degree off,
        // not 359.
        EXPECT_LT(std::abs(engine::math::DeltaAngle(game.crate.transform().eulerAngles().y, 0)), 2.0f);
        EXPECT_GT(game.crate.transform().position().z - zBefore, 2.0f);
    }
}

// Found on a jittery clock: a hero steered sideways while it glided onto the crate's hold
// turned towards the joystick at 60 frames a second but was turned back at each further
// step of a slower frame, so it was joined to the crate at half the angle and pushed it on
// another line (Level_4 took 6 % longer).
TEST(HeavyObject, AHeroTurningWhileItGlidesIsJoinedAtTheSameAngleAtAnyFrameRate) {
    // Filled by the first pass and used as the reference for the others, so 60 has to stay first
    // in the list.
    std::optional<float> at60;
    for (int rate : {60, 30, 20}) {
        SCOPED_TRACE(std::to_string(rate) + " frames a second");
        CrateLevel game;
        ASSERT_TRUE(CaptureTheCrateFromTheSouth(game));
        game.Press();
        // Steers through the glide until the joint connects, for one second at most. The stick
        // points about 63 degrees east of north, so the hero has a turn to make on the way. The
        // loop after it adds 0.1 s at each rate: 6, 3 and 2 frames.
        for (int frame = 0; frame < rate && !game.hero.Joint()->ConnectedBody(); ++frame)
            game.Steer(Vector2(400, 200), 1.0 / rate);
        // On a little while joined: the joint keeps the turn the glide left.
        for (int frame = 0; frame < rate / 10; ++frame) game.Steer(Vector2(400, 200), 1.0 / rate);
        game.Release();
        ASSERT_EQ(game.hero.Joint()->ConnectedBody(), &game.Body(game.crate));
        // Measured against the crate's own yaw, because the pair may already have swung round
        // together since it was joined. With the crate at 10 degrees and the hero at 50 the result
        // is 40.
        const float turned = engine::math::DeltaAngle(game.crate.transform().eulerAngles().y,
                                                      game.hero.transform().eulerAngles().y);
        // Without this lower bound a hero that never turned would pass, since the angles at the
        // three rates would agree at zero.
        EXPECT_GT(turned, 20.0f) << "it turned towards the joystick";
        if (!at60) at60 = turned;
        EXPECT_NEAR(turned, *at60, 4.0f);
    }
}

// Unlike the crate test, this one checks which way the hero faces. While joined it keeps its back
// to the direction it walks, and the cart stays on the far side from that direction.
TEST(HeavyObject, AHeroPullingTheCartWalksBackwardsWithItTrailingAndFacesForwardOnceItLetsGo) {
    // Level 13: the hero walks north into the cart's south hold.
    HeavyScenario game("Level_13");
    HeroRoot& hero = game.Hero("Hero");
    InteractiveObjectRoot& cart = game.Object("Cart");
    ASSERT_TRUE(game.Take(hero));
    ASSERT_EQ(hero.Joint()->ConnectedBody(), &game.Body(cart));
    // Cosine between the hero's horizontal heading and a direction: 1 when it faces that way, -1
    // when its back is to it. A limit of 0.9 allows about 26 degrees of error.
    auto facing = [&](Vector2 way) {
        const Vector3 forward = hero.transform().rotation() * Vector3(0, 0, 1);
        return glm::dot(glm::normalize(Vector2(forward.x, forward.z)), way);
    };

    // Straight back first (no turn needed), then west: the hero turns its back to the way
    // it walks and the cart follows behind it.
    struct Leg {
        const char* name;
        Vector2 way;
        double seconds;
    };
    heavytest::DragWatch watch;
    // The legs last 21 and 84 frames. West takes longer because the hero and the cart first have
    // to swing round, and both must still cover more than 1 m along the leg.
    for (const Leg& leg : {Leg{"south", kDown, 0.35}, Leg{"west", Vector2(-1, 0), 1.4}}) {
        SCOPED_TRACE(leg.name);
        // The start is taken per leg, while the watch runs over both, so the speed limit also
        // covers the change of direction.
        const Vector3 heroFrom = hero.transform().position();
        const Vector3 cartFrom = cart.transform().position();
        game.Press();
        for (int i = 0; i < static_cast<int>(leg.seconds * 60); ++i) {
            game.Steer(leg.way * 400.0f, 1.0 / 60);
            watch.Sample({&game.Body(cart), &game.Body(hero)});
        }
        game.Release();
        const Vector3 hero3 = hero.transform().position(), cart3 = cart.transform().position();
        EXPECT_GT(glm::dot(Vector2(hero3.x - heroFrom.x, hero3.z - heroFrom.z), leg.way), 1.0f)
            << "walked that way";
        EXPECT_GT(glm::dot(Vector2(cart3.x - cartFrom.x, cart3.z - cartFrom.z), leg.way), 1.0f)
            << "pulled along";
        EXPECT_LT(facing(leg.way), -0.9f) << "its back to the way it walks";
        // Projects the offset from hero to cart on the walking direction; negative means behind.
        // Walking west with the cart 1.5 m to the east gives (1.5, 0) . (-1, 0) = -1.5.
        EXPECT_LT(glm::dot(Vector2(cart3.x - hero3.x, cart3.z - hero3.z), leg.way), -0.5f)
            << "the cart trails";
    }
    EXPECT_LT(watch.fastest, 1.5f * kHeroSpeed);

    game.Drop();
    // North is a new direction for a hero that has just walked west. Still in its pulling stance
    // it would show its back and give a value near -1; let go, it must give one near 1.
    game.Push(Vector2(0, 1) * 400.0f);
    game.world.StepSeconds(0.6);
    game.Release();
    EXPECT_GT(facing(kUp), 0.9f) << "forward again";
}

// A heavy crate takes one hero: when one completes, its other holds switch off, and a
// second hero still waiting out its delay on one of them lets go instead of joining.
TEST(HeavyObject, ASecondHeroInItsDelayLetsGoWhenTheFirstTakesTheCrate) {
    carrytest::CarryScenario game(1);  // Level_2: blue and red
    auto& blue = game.Hero("HeroBlue");
    auto& red = game.Hero("HeroRed");
    auto& crate = game.Spawn("prefabs/HeavyCrate", Vector3(-0.5f, 0.5f, -3));
    ASSERT_EQ(game.Heroes().SelectedHero(), &blue);
    // Blue touches its hold half a second before red, so both delays overlap and blue's ends
    // first. Red is selected in between, before it touches the opposite hold.
    game.Touch(blue, game.Hold(crate, "HoldSouth"));
    game.world.StepSeconds(0.5);
    game.Switch().SelectNext();
    game.Touch(red, game.Hold(crate, "HoldNorth"));
    // Red really has to be waiting on the hold here. Otherwise finding it without a hold later
    // would prove nothing.
    ASSERT_NE(red.Capture()->CurrentHold(), nullptr);
    int redLost = 0;
    engine::Lifetime listening;
    red.Capture()->OnCaptureLost.Subscribe(listening.Token(), [&](auto*, auto*) { ++redLost; });
    game.world.StepSeconds(1.5);  // blue's delay ends first, then red's would have
    EXPECT_EQ(crate.HoldManager()->GetOwners(), (std::vector<HeroRoot*>{&blue}));
    EXPECT_EQ(red.Capture()->CurrentHold(), nullptr);
    // Exactly one notice: red is told that it lost the hold, and is not told twice.
    EXPECT_EQ(redLost, 1);
}

// Releases a capture after it has completed but before the hero is joined, in three ways, and then
// checks that no late join happens.
TEST(HeavyObject, AReleaseDuringTheGlideLeavesNothingJoined) {
    enum class How { Drop, Throw, Cancel };
    struct Case {
        int level;
        How how;
        double after;  // seconds after the completion
    };
    // A wait of 0 releases right at the completion, and 0.15 s falls within the glide. The log
    // rows cover a group object, which reaches its joint through different components than the
    // crate.
    const Case cases[] = {{heavytest::kHeavyCrateLevel, How::Drop, 0},
                          {heavytest::kHeavyCrateLevel, How::Drop, 0.15},
                          {heavytest::kHeavyCrateLevel, How::Throw, 0.15},
                          {heavytest::kHeavyCrateLevel, How::Cancel, 0.15},
                          {heavytest::kLogLevel, How::Drop, 0},
                          {heavytest::kLogLevel, How::Drop, 0.15},
                          {heavytest::kLogLevel, How::Cancel, 0.15}};
    for (const Case& c : cases) {
        // The level constants count from zero, so the trace adds 1 to match the level's name.
        SCOPED_TRACE(testing::Message() << "level " << c.level + 1 << " how " << static_cast<int>(c.how)
                                        << " after " << c.after);
        HeavyScenario game(c.level);
        HeroRoot& hero = *game.Heroes().SelectedHero();
        InteractiveObjectRoot& object = game.Object(c.level == heavytest::kLogLevel ? "Log" : "HeavyCrate");
        bool completed = false;
        engine::Lifetime listening;
        hero.Capture()->OnCaptureComplete.Subscribe(
            listening.Token(), [&](HeroRoot*, carrytest::BaseHold*) { completed = true; });
        ASSERT_TRUE(game.WalkIntoHold(hero, kUp));
        for (int i = 0; i < 120 && !completed; ++i) game.world.Step();
        ASSERT_TRUE(completed);
        game.world.StepSeconds(c.after);
        // The three routes start in different places: the player's button, the hero's throw and
        // the object's hold manager. Each has to stop the glide that is under way.
        switch (c.how) {
            case How::Drop:
                game.Drop();
                break;
            case How::Throw:
                hero.Throw()->ThrowObject(Vector3(0, 0, 50));
                break;
            case How::Cancel:
                object.HoldManager()->CancelCapture();
                break;
        }
        // The hero walks away alone, before the holds it stands on take it again.
        const Vector3 objectAt = object.transform().position();
        game.Push(kDown * 400.0f);
        game.world.StepSeconds(0.4);
        game.Release();
        // Waits well past the time the glide would have ended. A join left pending would have
        // connected by now and shown up in the checks below.
        game.world.StepSeconds(0.5);
        EXPECT_EQ(hero.Joint()->ConnectedBody(), nullptr);
        EXPECT_FALSE(hero.HandsIK()->IsActive());
        EXPECT_FALSE(hero.Capture()->HasCapturedObject());
        EXPECT_FALSE(object.HoldManager()->IsAnyoneHold());
        EXPECT_LT(hero.transform().position().z, objectAt.z - 2.0f);
        // A thrown object flies off by itself, so only the other two ways can show whether the
        // hero dragged it along.
        if (c.how != How::Throw) {
            EXPECT_LT(Ground(object.transform().position(), objectAt), 0.05f) << "dragged along";
        }
    }
}

TEST(GroupObject, OneOfTwoHoldersNeverMovesItWhateverItDoes) {
    // This LogLevel is the heavytest scenario with the wooden log, brought in by the using
    // declaration. The severity used for the world's log is always written engine::LogLevel here.
    LogLevel game;
    int tutorials = 0;
    engine::Lifetime listening;
    // Subscribed before blue takes the log, because the signal is sent during that capture; later
    // it would be missed and the count would stay 0.
    game.Scene()
        .Resolve<engine::di::SignalBus>()
        .Subscribe<Infrastructure::Signals::SwitchHeroTutorialSignal>(listening.Token(),
                                                                      [&] { ++tutorials; });
    game.BlueTakes();
    EXPECT_EQ(tutorials, 1);
    const Vector3 at = game.log.transform().position();
    EXPECT_TRUE(game.Body(game.log).isKinematic());
    EXPECT_EQ(game.OutlineOf(game.log).OutlineColor(), OutlineLook(game.log).ready);
    EXPECT_NEAR(game.CameraScale(), 60, 1e-3f);
    game.Press();
    // Forty frames each to the north, east, south and west, so that a log free to move in just one
    // direction is caught too.
    for (Vector2 direction : {kUp, Vector2{1, 0}, kDown, Vector2{-1, 0}})
        for (int i = 0; i < 40; ++i) game.Steer(direction * 400.0f, 1.0 / 60);
    game.Release();
    game.world.StepSeconds(0.5);
    EXPECT_LT(glm::length(game.log.transform().position() - at), 1e-3f);
    // Blue is still joined after the pushing, so the log stood still because it is kinematic and
    // not because the joint had let go.
    EXPECT_EQ(game.blue.Joint()->ConnectedBody(), &game.Body(game.log));
}

// With both heroes on the log, the selected one walks and the other is pulled by its joint. Each
// leads once, then they let go one after the other, and the log must freeze as soon as one holder
// is left.
TEST(GroupObject, TwoHoldersMoveItTheSelectedLeadsAndASwitchSwapsTheRoles) {
    LogLevel game;
    game.BlueTakes();
    game.RedJoins();
    // Gives the camera time to finish its zoom from 60 to 70.
    game.world.StepSeconds(0.8);
    EXPECT_NEAR(game.CameraScale(), 70, 1e-3f) << "zoomed out while the group moves";
    EXPECT_EQ(game.OutlineOf(game.log).OutlineColor(), OutlineLook(game.log).captured);
    EXPECT_FALSE(game.Body(game.log).isKinematic());
    // Red is selected after joining, so blue is the passenger. With both its manual and its AI
    // movement off, nothing but the joint moves it.
    EXPECT_FALSE(game.blue.Movement()->manualMove->enabled());
    EXPECT_FALSE(game.blue.Movement()->aiMove->enabled()) << "the unselected holder cannot walk on its own";

    struct Leg {
        HeroRoot* leader;
        HeroRoot* dragged;
        Vector2 direction;
    };
    // Red comes first because it is already selected. The second leg then needs a switch, which
    // tests the exchange of roles while both heroes stay on the log.
    const Leg legs[] = {{&game.red, &game.blue, kUp}, {&game.blue, &game.red, Vector2{1, 0}}};
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.leader->gameObject().name());
        if (game.Heroes().SelectedHero() != leg.leader) {
            game.ClickSwitch();
            game.world.StepSeconds(1);
        }
        ASSERT_EQ(game.Heroes().SelectedHero(), leg.leader);
        // Only the dragged hero is measured against its place, since it does not steer and any gap
        // comes from the joint.
        carrytest::BaseHold& draggedHold = *leg.dragged->Capture()->CurrentHold();
        heavytest::DragWatch watch;
        const Vector3 before = game.log.transform().position();
        game.Press();
        // Half a second at 5 m/s is at most 2.5 m, which leaves room above the 1 m asked for
        // below.
        for (int i = 0; i < 30; ++i) {  // short of the shipment area
            game.Steer(leg.direction * 400.0f, 1.0 / 60);
            watch.Sample({&game.Body(game.log), &game.Body(game.blue), &game.Body(game.red)});
            watch.Drift(leg.dragged->transform().position(), PlaceOf(draggedHold));
        }
        game.Release();
        const Vector3 moved = game.log.transform().position() - before;
        EXPECT_GT(glm::dot(Vector2(moved.x, moved.z), leg.direction), 1.0f);
        EXPECT_LT(watch.fastest, 1.5f * kHeroSpeed);
        EXPECT_LT(watch.worstDrift, 0.1f);
    }

    // Blue (selected) lets go: the camera comes back, the log freezes with red still on it.
    game.Drop();
    game.world.StepSeconds(0.8);
    EXPECT_NEAR(game.CameraScale(), 60, 1e-3f);
    EXPECT_TRUE(game.Body(game.log).isKinematic());
    EXPECT_EQ(game.OutlineOf(game.log).OutlineColor(), OutlineLook(game.log).ready);
    EXPECT_EQ(game.blue.Joint()->ConnectedBody(), nullptr);
    // Selects red, the remaining holder. Its push must leave the log where it froze.
    game.ClickSwitch();
    game.world.StepSeconds(1);
    const Vector3 frozen = game.log.transform().position();
    game.Push(kDown * 400.0f);
    game.world.StepSeconds(0.6);
    game.Release();
    EXPECT_LT(glm::length(game.log.transform().position() - frozen), 1e-3f);
    // With the last holder gone the log has no outline and is dynamic again, whereas with one
    // holder it was frozen.
    game.Drop();
    EXPECT_EQ(game.OutlineOf(game.log).OutlineWidth(), 0);
    EXPECT_FALSE(game.Body(game.log).isKinematic());
}

// A heavy crate floating out of everyone's way, its velocity set before each physics step
// by the rows' schedule: exact rest (asleep) or a crawl.
namespace {
class RestSchedule : public engine::Component {
public:
    std::vector<float> speeds;  // one per physics step; 0 is exact rest
    size_t step = 0;
    void FixedUpdate() override {
        auto* body = gameObject().GetComponent<engine::Rigidbody>();
        // The index is held at the last entry, so stepping past the end repeats it. The list needs
        // at least one entry: with none, size() - 1 wraps round and the read goes out of bounds.
        const float speed = speeds[std::min(step, speeds.size() - 1)];  // the last one holds
        ++step;
        // The exact comparison is intended: zeros in the schedule are literal, and a crawl of
        // 0.001 has to take the other branch.
        if (speed == 0)
            body->Sleep();
        else
            body->SetVelocity(Vector3(speed, 0, 0));
    }
};
// Expands runs into one speed per physics step: {{2, 0}, {1, 0.5f}} becomes 0, 0, 0.5.
std::vector<float> Steps(std::initializer_list<std::pair<int, float>> runs) {
    std::vector<float> out;
    for (auto [count, speed] : runs) out.insert(out.end(), static_cast<size_t>(count), speed);
    return out;
}
}  // namespace

TEST(HeavyObjectPhysicStabilize, CountsExactRestOverSeparateStretchesAndNeverACrawl) {
    struct Case {
        const char* name;
        std::vector<float> speeds;
        bool stabilised;
    };
    // A physics step is 0.02 s, so 10 resting steps make the 0.2 s needed. 6 + 4 = 10 is enough
    // although movement lies between, because the rest adds up and is not reset. 6 + 3 = 9, or
    // 0.18 s, falls short, and 60 steps of crawling add nothing.
    const Case cases[] = {
        {"0.2 s in one stretch", Steps({{10, 0}, {20, 0.5f}}), true},
        {"0.12 s and 0.08 s apart", Steps({{6, 0}, {5, 0.5f}, {4, 0}, {20, 0.5f}}), true},
        {"0.12 s and 0.06 s apart", Steps({{6, 0}, {5, 0.5f}, {3, 0}, {20, 0.5f}}), false},
        {"a tiny crawl", Steps({{60, 0.001f}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeavyScenario game(heavytest::kHeavyCrateLevel);
        // Placed as the level loader would, moving from the start.
        engine::GameObject& copy = engine::Instantiate(*engine::Resources::Load("prefabs/HeavyCrate"),
                                                       Vector3(3, 3, 4), engine::Quaternion(1, 0, 0, 0));
        game.Scene().Resolve<Infrastructure::LateInjection::ILateInjector>().Inject(copy);
        auto& crate = *copy.GetComponent<InteractiveObjectRoot>();
        auto& body = game.Body(crate);
        // Without gravity only the schedule moves the crate. The starting velocity keeps it from
        // counting as resting before the first scheduled step.
        body.SetUseGravity(false);
        body.SetVelocity(Vector3(0.5f, 0, 0));
        // Starts on the layer of a thrown crate, so that the return to Default can be seen as an
        // effect of the stabilising.
        copy.SetLayer(Layer("IgnoreHero"));
        auto& schedule = copy.AddComponent<RestSchedule>();
        // Has to be filled before the world steps, since the component reads it in its first
        // FixedUpdate.
        schedule.speeds = c.speeds;
        while (schedule.step < c.speeds.size()) game.world.Step(0.02);
        // The rows with movement after the rest also show that a crate once frozen stays frozen.
        // The layer changes together with it, and a crate that was not stabilised keeps
        // IgnoreHero.
        EXPECT_EQ(body.isKinematic(), c.stabilised);
        EXPECT_EQ(crate.gameObject().layer(), c.stabilised ? Layer("Default") : Layer("IgnoreHero"));
    }
}

TEST(MultipleHoldObjectThrow, AThrownCrateFliesPastHeroesUntilItHasRested) {
    CrateLevel game;
    ASSERT_TRUE(game.Take(game.hero));
    int throws = 0;
    engine::Lifetime listening;
    game.hero.Throw()->OnThrow.Subscribe(listening.Token(), [&] { ++throws; });
    game.hero.Throw()->ThrowObject(Vector3(0, 250, 150));  // as a launch pad would
    // No step lies between the throw and these checks: the event, the cut joint and the change of
    // layer all happen within the call.
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(game.hero.Joint()->ConnectedBody(), nullptr);
    EXPECT_EQ(game.crate.gameObject().layer(), Layer("IgnoreHero"));
    bool flew = false, restedOnIgnoreHero = false;
    // Runs until the crate leaves the IgnoreHero layer, with a cap for the case that it never
    // does.
    for (int i = 0; i < 240 && game.crate.gameObject().layer() == Layer("IgnoreHero"); ++i) {
        game.world.Step();
        flew |= game.crate.transform().position().y > 1.5f;
        restedOnIgnoreHero |= game.Body(game.crate).velocity() == Vector3(0);
    }
    EXPECT_TRUE(flew);
    EXPECT_TRUE(restedOnIgnoreHero) << "the layer waits for the stabilisation delay";
    EXPECT_EQ(game.crate.gameObject().layer(), Layer("Default"));
    EXPECT_TRUE(game.Body(game.crate).isKinematic());
}

TEST(PlacementHoldChecks, TheValidatorNamesFileAndPointerButTheLevelStillLoads) {
    assets_test::AssetFolder folder;
    // The crate has one hold of the wrong type, one without a placement point and one that is
    // correct. The log asks for two heroes but offers a single hold.
    folder.Write("resources/levels/Broken.json", R"({
      "children": [
        { "name": "Crate", "components": [
            { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "PhysicComponent" },
            { "type": "HoldManager" }, { "type": "InteractiveObjectRoot" }, { "type": "HeavyInteractiveObject" } ],
          "children": [
            { "name": "Mesh", "components": [ { "type": "Outline" }, { "type": "OutlineComponent" }, { "type": "SimpleOutline" } ] },
            { "name": "Plain", "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } }, { "type": "HoldPoint" } ],
              "children": [ { "name": "T", "components": [ { "type": "HandsTargets", "fields": { "leftTarget": ".", "rightTarget": "." } } ] } ] },
            { "name": "NoSpot", "components": [
                { "type": "BoxCollider", "fields": { "isTrigger": true } }, { "type": "HoldPointWithPlacement" } ],
              "children": [ { "name": "T", "components": [ { "type": "HandsTargets", "fields": { "leftTarget": ".", "rightTarget": "." } } ] } ] },
            { "name": "Good", "components": [
                { "type": "BoxCollider", "fields": { "isTrigger": true } }, { "type": "HoldPointWithPlacement" },
                { "type": "PlacementPoint" } ], "children": [ { "name": "T", "components": [ { "type": "HandsTargets", "fields": { "leftTarget": ".", "rightTarget": "." } } ] } ] } ] },
        { "name": "Log", "components": [
            { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "PhysicComponent" },
            { "type": "HoldManager" }, { "type": "InteractiveObjectRoot" },
            { "type": "GroupObjectHeroes", "fields": { "heroesRequire": 2 } }, { "type": "GroupInteractiveObject" } ],
          "children": [
            { "name": "Only", "components": [
                { "type": "BoxCollider", "fields": { "isTrigger": true } }, { "type": "HoldPointWithPlacement" },
                { "type": "PlacementPoint" } ], "children": [ { "name": "T", "components": [ { "type": "HandsTargets", "fields": { "leftTarget": ".", "rightTarget": "." } } ] } ] } ] }
      ] })");
    // The folder has to be written and set as the assets path before the world is built, as the
    // validation below runs on these files.
    engine::EngineSettings settings;
    settings.assetsPath = folder.path();
    engine::testing::HeadlessWorld world(settings);
    const engine::ValidationReport report = engine::ValidateAssets(engine::AssetDatabase::Current());
    // The pointers count from zero, so components/5 is the sixth entry: HeavyInteractiveObject on
    // the crate and GroupObjectHeroes on the log. Both faulty holds share the crate's one line,
    // and the correct hold is not mentioned.
    EXPECT_EQ(assets_test::SortedProblems(report),
              (std::vector<std::string>{
                  "resources/levels/Broken.json: /children/0/components/5: hold 'Plain' is a HoldPoint, "
                  "not a HoldPointWithPlacement: a hero taking it has no place to stand; hold 'NoSpot' "
                  "has no placement point: a hero taking it has no place to stand",
                  "resources/levels/Broken.json: /children/1/components/5: heroesRequire is 2 but the "
                  "object has 1 holds: it can never move",
              }));
    EXPECT_NE(engine::AssetDatabase::Current().LoadPrefab("levels/Broken"), nullptr);
}

TEST(PlacementHoldChecks, AtRunTimeTheBadHoldLogsOneErrorAndCannotBeTakenTheLevelPlaysOn) {
    CrateLevel game;
    // A second crate to the east whose south hold lost its placement point.
    engine::GameObject& copy =
        engine::Instantiate(*engine::Resources::Load("prefabs/HeavyCrate"), Vector3(1.5f, 0.4f, -2.2f),
                            engine::Quaternion(1, 0, 0, 0));
    copy.SetName("BrokenCrate");
    auto& broken = *copy.GetComponent<InteractiveObjectRoot>();
    // Cleared before the injection and the first step, so the crate meets its missing placement
    // point as it starts up.
    dynamic_cast<Game::InteractiveObjects::Hold::HoldPointWithPlacement&>(game.Hold(broken, "HoldSouth"))
        .placementPoint.Reset();
    game.Scene().Resolve<Infrastructure::LateInjection::ILateInjector>().Inject(copy);
    game.world.StepSeconds(0.5);
    EXPECT_EQ(game.world.log().Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(
        game.world.log().Contains(engine::LogLevel::Error,
                                  "Heavy object 'BrokenCrate': hold 'HoldSouth' has no placement point: a "
                                  "hero taking it has no place to stand; it cannot be taken"));

    // Puts the hero straight south of the broken crate, at the same x of 1.5, so that walking
    // north leads into the bad hold.
    game.hero.transform().SetPosition(Vector3(1.5f, 0, -4.5f));
    game.world.StepSeconds(0.2);
    EXPECT_FALSE(game.WalkIntoHold(game.hero, kUp)) << "the bad hold starts no capture";
    // Waits longer than a capture takes, so one that had started unnoticed would be complete by
    // now.
    game.world.StepSeconds(1.5);
    EXPECT_FALSE(broken.HoldManager()->IsAnyoneHold());

    game.hero.transform().SetPosition(Vector3(-1.5f, 0, -4.5f));
    game.world.StepSeconds(0.2);
    EXPECT_TRUE(game.Take(game.hero)) << "the level's own crate is taken as usual";
    // Still one error after the failed attempt: it is logged once at the start and not again when
    // a hero walks into the hold.
    EXPECT_EQ(game.world.log().Count(engine::LogLevel::Error), 1u);
}

// The log needs exactly as many owners as it requires, not at least as many. A third hero changes
// nothing while its delay runs, and freezes the log once it becomes an owner.
TEST(GroupObject, AThirdHolderOnATwoHeroLogFreezesIt) {
    LogLevel game;
    // A third hero north of the log, facing it.
    engine::GameObject& green = engine::Instantiate(*engine::Resources::Load("prefabs/Hero"),
                                                    Vector3(-0.7f, 0, 0.6f), engine::math::Euler(0, 180, 0));
    green.SetName("HeroGreen");
    game.Scene().Resolve<Infrastructure::LateInjection::ILateInjector>().Inject(green);
    game.BlueTakes();
    game.RedJoins();
    // The log has to be moving with two holders first, or the freeze at the end could not be put
    // down to the third.
    ASSERT_FALSE(game.Body(game.log).isKinematic());
    game.ClickSwitch();
    game.world.StepSeconds(1);
    HeroRoot& third = game.Hero("HeroGreen");
    ASSERT_EQ(game.Heroes().SelectedHero(), &third);
    ASSERT_TRUE(game.WalkIntoHold(third, kDown));
    EXPECT_EQ(game.OutlineOf(game.log).OutlineColor(), OutlineLook(game.log).captured)
        << "while the third waits out its delay, the two holding it still carry it";
    game.world.StepSeconds(1.5);
    ASSERT_EQ(third.Capture()->CurrentHold()->Owner(), &third);
    EXPECT_EQ(game.log.HoldManager()->GetOwners().size(), 3u);
    EXPECT_TRUE(game.Body(game.log).isKinematic()) << "more holders than it needs";
    EXPECT_EQ(game.OutlineOf(game.log).OutlineColor(), OutlineLook(game.log).ready);
    EXPECT_TRUE(game.log.gameObject()
                    .GetComponentInChildren<Game::InteractiveObjects::UI::GroupObjectHoldTip>(true)
                    ->IsShown())
        << "the tip asks for exactly two";
    // Taken after the freeze, so the third hero's push, the selected one's, is measured from where
    // the log stopped.
    const Vector3 at = game.log.transform().position();
    game.Push(kDown * 400.0f);
    game.world.StepSeconds(0.5);
    game.Release();
    EXPECT_LT(glm::length(game.log.transform().position() - at), 1e-3f);
}
