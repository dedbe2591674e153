// Followers, switching and recruitment on the three-hero level.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Lifetime.h"
#include "game/Infrastructure/LateInjection/ILateInjector.h"
#include "tests/game/Game/Characters/HeroScenario.h"

using engine::Vector3;
using Game::Characters::HeroRoot;
using herotest::HeroScenario;

namespace {

// Checks how followers keep their distance to the selected hero, how a waiting hero joins, and how
// selection, camera and joystick pass from one hero to the next. Each test builds its own
// HeroScenario, moves heroes by writing their transforms, steps frames so the game can react, and
// then reads the movement, registry, switch service or camera. Events are gathered in locals
// through handlers tied to a Lifetime, which is declared after those locals so that it ends before
// they do.
float Distance(HeroRoot& a, HeroRoot& b) {
    return engine::math::Distance(a.transform().position(), b.transform().position());
}

void Teleport(HeroRoot& hero, const Vector3& at) {
    hero.transform().SetPosition(at);
}

}  // namespace

TEST(HeroAIMove, AFollowerWalksFromMaxDistanceAndStandsJustInsideIt) {
    struct Case {
        float distance;
        bool walks;
    };
    // The follower's MaxDistance is 4 here and the bound is inclusive: 4.0 starts a walk, 3.99
    // does not. At 1.5 it stands too, being still far enough not to back away as it does from 0.7.
    const Case cases[] = {{4.0f, true}, {3.99f, false}, {1.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance);
        HeroScenario game(1);
        auto& blue = game.Hero("HeroBlue");
        auto& red = game.Hero("HeroRed");
        const Vector3 at = blue.transform().position();
        Teleport(red, at + Vector3(c.distance, 0, 0));
        // Counts start events rather than reading Moving() at the end, because a walk this short
        // can be over before the three frames are.
        int starts = 0;
        engine::Lifetime listening;
        red.Movement()->aiMove->OnStartMove.Subscribe(listening.Token(), [&] { ++starts; });
        game.world.StepFrames(3);
        // A walk from exactly MaxDistance ends again as soon as the follower is closer.
        EXPECT_EQ(starts > 0, c.walks);
    }
}

TEST(HeroAIMove, FollowersCloseInAroundTheWallsToAboutMaxDistanceThenStand) {
    HeroScenario game(1);
    auto& blue = game.Hero("HeroBlue");
    auto& red = game.Hero("HeroRed");
    // Right along the south wall, then up past the end of the inner wall.
    game.Push({400, 0});
    game.world.StepSeconds(0.9);
    // The offset counts from the first press point, not from the last drag, so the finger swings
    // from right to straight up without a release and the hero turns without stopping.
    game.Drag({0, 400});
    game.world.StepSeconds(1.4);
    game.Release();
    // Stops the test here if the selected hero got stuck, since the distances below would then say
    // nothing about walking around a wall.
    ASSERT_GT(blue.transform().position().z, 0.5f);  // past the inner wall
    game.world.StepSeconds(5);

    // With a MaxDistance of 4 the follower must end between 3 and 4.5 units away: near the limit,
    // neither left behind the wall nor crowding the hero.
    const float maxDistance = red.Movement()->aiMove->MaxDistance;
    EXPECT_LT(Distance(red, blue), maxDistance + 0.5f);
    EXPECT_GT(Distance(red, blue), maxDistance - 1.0f);
    EXPECT_FALSE(red.Movement()->aiMove->Moving());
    EXPECT_LT(glm::length(red.Physic()->Rigidbody()->velocity()), 0.1f);
}

TEST(HeroAIMove, AFollowerTooCloseBacksAwayToMinDistance) {
    HeroScenario game(1);
    auto& blue = game.Hero("HeroBlue");
    auto& red = game.Hero("HeroRed");
    Teleport(red, blue.transform().position() + Vector3(0.7f, 0, 0));
    game.world.StepFrames(2);
    // Checked early, while the follower is still on its way out from 0.7; two seconds later it
    // must have come to rest.
    EXPECT_TRUE(red.Movement()->aiMove->Moving());
    game.world.StepSeconds(2);
    // The agent calls a point within its arrival slack reached, so it settles a hair short.
    EXPECT_NEAR(Distance(red, blue), red.Movement()->aiMove->MinDistance, 0.1f);
    EXPECT_LT(glm::length(red.Movement()->aiMove->agent->velocity()), 0.01f);
}

TEST(HeroAIMove, FollowerSpeedIsDefaultSpeedTimesModifier) {
    HeroScenario game(1);
    auto& red = game.Hero("HeroRed");
    red.Stats()->SpeedModifier = 0.5f;
    // Six units is well past MaxDistance, so the follower has a reason to walk. The modifier is
    // set beforehand, and the default speed of 5 times 0.5 gives the 2.5 expected below.
    Teleport(red, game.Hero("HeroBlue").transform().position() + Vector3(6, 0, 0));
    game.world.StepFrames(3);
    EXPECT_FLOAT_EQ(red.Movement()->aiMove->agent->speed, 2.5f);
}

TEST(HeroRecruitment, WalkingUpToTheWaitingHeroAddsItLastAndLetsItMove) {
    HeroScenario game(1);
    auto& green = game.Hero("HeroGreen");
    std::vector<int> counts;
    std::vector<std::pair<HeroRoot*, bool>> selections;
    engine::Lifetime listening;  // heroes leave the registry when the scene goes
    // Subscribed after the level has started, so the registration of the first two heroes is not
    // recorded and the only count expected is 3.
    game.Heroes().OnCountChange.Subscribe(listening.Token(), [&](int count) { counts.push_back(count); });
    green.Selector()->OnSelectionChange.Subscribe(
        listening.Token(), [&](HeroRoot* h, bool s) { selections.emplace_back(h, s); });

    Teleport(game.Hero("HeroBlue"), green.transform().position() + Vector3(0, 0, -1.0f));
    game.world.StepFrames(4);
    // Must stop the test on failure, because the next line indexes the third entry.
    ASSERT_EQ(game.Heroes().Count(), 3);
    EXPECT_EQ(game.Heroes().Items()[2], &green);
    EXPECT_EQ(counts, std::vector<int>{3});  // once, though both heroes' volumes touch
    EXPECT_TRUE(green.Movement()->aiMove->CanMove);
    EXPECT_EQ(green.Movement()->aiMove->Target.Get(), nullptr);  // no target until the next switch

    // It takes the last place in the cycle.
    game.Switch().SelectNext();
    // The first call goes from blue to red, the second from red to green. No frame is stepped
    // between them, so the selection has to change within the call itself.
    game.Switch().SelectNext();
    EXPECT_EQ(game.Switch().SelectedRoot(), &green);
    // The handler listens to green's selector alone, so the step through red leaves no entry and
    // green reports one change, to selected.
    EXPECT_EQ(selections, (std::vector<std::pair<HeroRoot*, bool>>{{&green, true}}));
}

TEST(HeroSwitchService, SelectNextCyclesTheRegistryAndRaisesOneSwitchEachTime) {
    HeroScenario game(1);
    auto& blue = game.Hero("HeroBlue");
    auto& red = game.Hero("HeroRed");
    auto& green = game.Hero("HeroGreen");
    // A follower does the recruiting here, not the selected hero, so blue keeps the selection and
    // the cycle below starts from it.
    Teleport(red, green.transform().position() + Vector3(0, 0, -1.0f));  // recruit green
    game.world.StepFrames(4);
    ASSERT_EQ(game.Heroes().Count(), 3);

    std::vector<HeroRoot*> switches;
    engine::Lifetime listening;
    game.Switch().OnHeroSwitch.Subscribe(listening.Token(),
                                         [&](HeroRoot* hero) { switches.push_back(hero); });
    for (HeroRoot* expected : {&red, &green, &blue}) {
        game.Switch().SelectNext();
        EXPECT_EQ(game.Heroes().SelectedHero(), expected);
        EXPECT_EQ(expected->Movement()->CurrentMove(), expected->Movement()->manualMove.Get());
        // Longer than the 0.75 s glide, so the next switch starts with the camera settled.
        game.world.StepSeconds(1);
    }
    EXPECT_EQ(switches, (std::vector<HeroRoot*>{&red, &green, &blue}));
    // Followers get the new hero as their target.
    EXPECT_EQ(red.Movement()->aiMove->Target.Get(), &blue.transform());
    // Green had no target when it was recruited; the later switches gave it one.
    EXPECT_EQ(green.Movement()->aiMove->Target.Get(), &blue.transform());
}

TEST(HeroSwitchService, TheGlideKeepsTheJoystickOffAndTheCameraOnTheHerosPositionAtTheSwitch) {
    HeroScenario game(1);
    auto& red = game.Hero("HeroRed");
    game.Push({0, 300});
    // Proves the joystick was deflected before the switch, so the zero read afterwards comes from
    // the switch and not from a finger that never registered.
    ASSERT_GT(glm::length(game.Joystick().Direction2D()), 0.5f);
    const Vector3 redAtSwitch = red.transform().position();

    game.Switch().SelectNext();
    game.world.Step();
    EXPECT_EQ(game.Joystick().Direction2D(), engine::Vector2(0, 0));
    EXPECT_EQ(game.Follow().Target.Get(), nullptr);
    // The red hero is walked away during the glide; the camera ignores it.
    Teleport(red, redAtSwitch + Vector3(2, 0, 0));
    game.world.StepSeconds(0.5);
    // A new press during the glide must not bring the joystick back either.
    game.Press();
    game.Drag({0, 300});
    EXPECT_EQ(game.Joystick().Direction2D(), engine::Vector2(0, 0));
    game.Release();

    // The frame the glide ends, the camera stands where red was at the switch.
    int frames = 0;
    while (!game.Follow().Target && frames++ < 30) game.world.Step();
    // Red now stands about 2 units from redAtSwitch, so a camera that had tracked it would miss
    // the 0.05 tolerance by far. The loop above gives up after 30 frames, and then the target
    // check below fails instead of the test hanging.
    EXPECT_LT(
        engine::math::Distance(game.MainCamera().transform().position(), redAtSwitch + game.Follow().offset),
        0.05f);
    EXPECT_EQ(game.Follow().Target.Get(), &red.transform());
    game.Push({0, 300});
    EXPECT_GT(glm::length(game.Joystick().Direction2D()), 0.5f);  // on again after 0.75 s
}

TEST(HeroSwitchService, WithOneHeroSelectNextReselectsItAndStillSwitches) {
    HeroScenario game(0);
    auto& hero = game.Hero("Hero");
    std::vector<bool> changes;
    int switches = 0;
    engine::Lifetime listening;
    hero.Selector()->OnSelectionChange.Subscribe(listening.Token(),
                                                 [&](HeroRoot*, bool s) { changes.push_back(s); });
    game.Switch().OnHeroSwitch.Subscribe(listening.Token(), [&](HeroRoot*) { ++switches; });
    game.Switch().SelectNext();
    // With one entry the next hero is the same hero: it is deselected first and then selected
    // again, so listeners see both changes although the selection ends where it began.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(game.Heroes().SelectedHero(), &hero);
}

TEST(HeroSwitchService, OfTwoSelectedHeroesTheLastRegisteredIsTheOneSwitchedFrom) {
    HeroScenario game(1);
    auto& blue = game.Hero("HeroBlue");
    // A second hero configured as selected joins late.
    const engine::GameObject* prefab = engine::Resources::Load("prefabs/Hero");
    engine::GameObject& copy =
        engine::Instantiate(*prefab, Vector3(3, 0, -6), engine::Quaternion(1, 0, 0, 0));
    auto& late = *copy.GetComponent<HeroRoot>();
    // Set before the injection and the first frames, so the copy joins already selected and two
    // heroes claim the selection at once.
    late.Selector()->selected = true;
    game.Scene().Resolve<Infrastructure::LateInjection::ILateInjector>().Inject(copy);
    game.world.StepFrames(2);

    // The two services answer differently while two heroes are selected: the switch service holds
    // the late one, the registry search returns blue.
    EXPECT_EQ(game.Switch().SelectedRoot(), &late);
    EXPECT_EQ(game.Follow().Target.Get(), &late.transform());
    EXPECT_EQ(game.Heroes().SelectedHero(), &blue);  // the first registered of the two
    // The registry order is blue, red, late, so the step from late wraps round to blue. Starting
    // from blue would have selected red instead.
    game.Switch().SelectNext();                      // from the late one to the first, blue
    // After one switch only blue is left selected of the two.
    EXPECT_FALSE(late.Selector()->Selected());
    EXPECT_TRUE(blue.Selector()->Selected());
    EXPECT_EQ(game.Switch().SelectedRoot(), &blue);
}
