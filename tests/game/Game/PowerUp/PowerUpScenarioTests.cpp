// Pick-ups on the real prefabs in level 2 (two heroes in the team, one waiting), collected
// or passed by through the real joystick.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Lifetime.h"
#include "engine/di/SignalBus.h"
#include "game/Game/Common/TriggerObserver.h"
#include "game/Game/Levels/Times/ILevelTimeService.h"
#include "game/Game/PowerUp/BasePowerUpObject.h"
#include "game/Game/PowerUp/Money/MoneyPowerUpConfig.h"
#include "game/Game/PowerUp/Speed/SpeedPowerUp.h"
#include "game/Game/PowerUp/Speed/SpeedPowerUpConfig.h"
#include "game/Game/PowerUp/Times/TimePowerUpConfig.h"
#include "game/UI/Windows/GameWindow.h"
#include "tests/game/Game/InteractiveObjects/CarryScenario.h"
#include "tests/support/HeardSounds.h"

using carrytest::CarryScenario;
using engine::Vector2;
using engine::Vector3;
using Game::Characters::HeroRoot;
using Game::PowerUp::Speed::SpeedPowerUp;

namespace {

// Places pick-up prefabs near the heroes of level 2, steers the selected hero with joystick pushes
// and checks what changed: speed modifiers, the level clock, the wallet, sounds and the flying
// coin. The Level2 fixture holds the heroes and counts victories and wallet updates, and its
// WalkInto collects a pick-up while noting the clock around the last frame. Weak references to the
// placed objects tell when they are gone. Tests build a new Level2 for each case, so no boost,
// coin or time carries over.
constexpr Vector2 kUp{0, 1};

// Level 2: HeroBlue (selected) at (-2, -4.5), HeroRed following at (1, -5), HeroGreen
// waiting to be recruited far north.
struct Level2 : CarryScenario {
    // The counters and the lifetime are members, so they exist by the time the body subscribes.
    // What happens while the base sets up the level is not counted.
    Level2() : CarryScenario(1), blue(Hero("HeroBlue")), red(Hero("HeroRed")), green(Hero("HeroGreen")) {
        Bus().Subscribe<Infrastructure::Signals::VictoryLevelSignal>(listening.Token(),
                                                                     [this] { ++victoryCount; });
        Profile().OnWalletUpdate.Subscribe(listening.Token(), [this] { ++walletUpdateCount; });
    }

    engine::di::SignalBus& Bus() { return Scene().Resolve<engine::di::SignalBus>(); }
    // The profile comes from the application's container, while the bus and the timer come from
    // the scene's.
    com::velmoor::userprofile::UserProfile& Profile() {
        return App().Resolve<com::velmoor::userprofile::UserProfile>();
    }
    Game::Levels::Times::ILevelTimeService& Timer() {
        return Scene().Resolve<Game::Levels::Times::ILevelTimeService>();
    }
    int Coins() { return Profile().GetCurrencyCount("Coins"); }

    // Walks the selected hero north until the pick-up is gone (at most 1.5 s); the clock
    // before and after the frame it went in is kept.
    bool WalkInto(const engine::Ref<engine::GameObject>& pickUp) {
        // The pick-up has to lie north of the selected hero, since the stick is held in that one
        // direction.
        Push(kUp * 400.0f);
        for (int i = 0; i < 90 && pickUp; ++i) {
            // Overwritten before each step, so after the loop it holds the reading just ahead of
            // the frame that removed the pick-up.
            timeBefore = Timer().CurrentTime();
            world.Step();
        }
        timeAfter = Timer().CurrentTime();
        Release();
        // False means the pick-up was still there after 90 frames; the clock readings then say
        // nothing about collecting.
        return !pickUp;
    }

    HeroRoot& blue;
    HeroRoot& red;
    HeroRoot& green;
    float timeBefore = 0;
    float timeAfter = 0;
    int victoryCount = 0;
    int walletUpdateCount = 0;
    engine::Lifetime listening;  // ends before the scene goes
};

// Height is left out, so a pick-up floating above the floor counts as no farther away.
float GroundDistance(HeroRoot& hero, engine::GameObject& at) {
    const Vector3 d = hero.transform().position() - at.transform().position();
    return glm::length(Vector2(d.x, d.z));
}

// 1 is a hero without a boost.
float Modifier(HeroRoot& hero) {
    return hero.Stats()->SpeedModifier;
}

// A pick-up, the clock it starts with and the check to run once WalkInto has succeeded.
struct Kind {
    const char* prefab;
    float clockAhead;  // seconds put on the clock before the walk
    // Checks what collecting it did.
    std::function<void(Level2&)> collected;
};

// The time pick-up takes 10 s off and never goes below 0. With 25.5 s before the frame, the clock
// reads 25.5 - 10 + 1/60, about 15.52; with less than 10 s it reads just 1/60.
const Kind kKinds[] = {
    {"prefabs/SpeedPowerUp", 0,
     [](Level2& game) {
         // The config's 1.5 is added to the usual 1, which gives 2.5.
         EXPECT_FLOAT_EQ(Modifier(game.blue), 2.5f);
         EXPECT_FLOAT_EQ(Modifier(game.red), 2.5f) << "a hero far away too";
         EXPECT_FLOAT_EQ(Modifier(game.green), 1.0f) << "not a hero waiting outside the team";
         // The boost is a component on each boosted hero, so it is looked up on the follower, who
         // never touched the pick-up.
         auto* boost = game.red.gameObject().GetComponent<SpeedPowerUp>();
         ASSERT_NE(boost, nullptr);
         // The tolerance of 0.05 s allows for about three frames already run off.
         EXPECT_NEAR(boost->Time, 5.0f, 0.05f);
     }},
    // Less on the clock than the pick-up gives back: the clock goes to 0 (and runs on
    // through the rest of that frame).
    {"prefabs/TimePowerUp", 0, [](Level2& game) { EXPECT_NEAR(game.timeAfter, 1.0f / 60, 1e-4f); }},
    {"prefabs/TimePowerUp", 25,
     [](Level2& game) { EXPECT_NEAR(game.timeAfter, game.timeBefore - 10 + 1.0f / 60, 1e-3f); }},
    {"prefabs/MoneyPowerUp", 0,
     [](Level2& game) {
         EXPECT_EQ(game.Coins(), 10) << "in the wallet at once";
         // One update means the coins came in a single payment, not coin by coin.
         EXPECT_EQ(game.walletUpdateCount, 1);
         EXPECT_EQ(game.victoryCount, 0) << "with the level not won";
     }},
};

}  // namespace

TEST(PowerUp, TheSelectedHeroWalkingInCollectsItOnceAndItIsGoneAtOnce) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(testing::Message() << kind.prefab << " with " << kind.clockAhead << " s on the clock");
        Level2 game;
        ASSERT_EQ(game.Coins(), 0);
        game.Timer().AddTime(kind.clockAhead);
        // The follower far away in the north-east corner.
        game.red.transform().SetPosition(Vector3(3.8f, 0, 5.8f));
        // Without this the moved body would keep the speed it had while following.
        herotest::HeroScenario::Body(game.red).SetVelocity(Vector3(0));
        game.world.StepFrames(2);
        engine::Ref<engine::GameObject> pickUp =
            &game.Place(kind.prefab, game.blue.transform().position() + Vector3(0, 0, 1.4f));
        // The follower is about 10.6 away (5.8 across, 8.9 along), so neither the collecting nor
        // his boost can come from his own touch.
        ASSERT_GT(GroundDistance(game.red, *pickUp), 9.0f);
        // Created after the setup, so only sounds from the walk onwards are counted.
        soundtest::HeardSounds heard;
        ASSERT_TRUE(game.WalkInto(pickUp));
        kind.collected(game);
        EXPECT_EQ(heard.Count("powerup"), 1);
        // Standing where it was changes nothing more.
        const int coins = game.Coins();
        game.world.StepFrames(10);
        EXPECT_EQ(game.Coins(), coins);
        EXPECT_EQ(heard.Count("powerup"), 1);
    }
}

TEST(PowerUp, AFollowerWalkingThroughOneLeavesItWhereItIs) {
    for (const char* prefab : {"prefabs/SpeedPowerUp", "prefabs/TimePowerUp", "prefabs/MoneyPowerUp"}) {
        SCOPED_TRACE(prefab);
        Level2 game;
        // Makes a wrongly collected time pick-up visible: after 3.2 s of play the clock would read
        // about 23, below the 30 checked at the end.
        game.Timer().AddTime(30);
        // Right on the follower's way when the selected hero walks west.
        engine::Ref<engine::GameObject> pickUp = &game.Place(prefab, Vector3(-0.5f, 0, -4.95f));
        soundtest::HeardSounds heard;
        int redTouches = 0;
        // Touches are counted on the trigger itself, apart from the collecting. Otherwise the test
        // would also pass if the follower had simply missed the pick-up.
        pickUp->GetComponent<Game::Common::TriggerObserver>()->OnEnter.Subscribe(
            *pickUp->GetComponent<Game::PowerUp::BasePowerUpObject>(), [&](engine::Collider* other) {
                if (other && other->gameObject().GetComponent<HeroRoot>() == &game.red) ++redTouches;
            });
        game.Push({-400, 0});
        game.world.StepSeconds(1.2);
        game.Release();
        game.world.StepSeconds(2);
        EXPECT_GT(redTouches, 0) << "the follower did walk through it";
        // Stops here if the pick-up is gone, as the next check reads its component.
        ASSERT_TRUE(pickUp);
        EXPECT_FALSE(pickUp->GetComponent<Game::PowerUp::BasePowerUpObject>()->Collected());
        EXPECT_FLOAT_EQ(Modifier(game.red), 1.0f);
        EXPECT_FLOAT_EQ(Modifier(game.blue), 1.0f);
        EXPECT_GT(game.Timer().CurrentTime(), 30.0f);
        EXPECT_EQ(game.Coins(), 0);
        EXPECT_EQ(heard.Count("powerup"), 0);
    }
}

// The coin is paid at once; what flies is the show of it, from where it lay to the counter.
TEST(MoneyPowerUp, ACollectedCoinFliesFromWhereItLayToTheCounter) {
    Level2 game;
    auto* hud = game.world.activeScene().FindObjectOfType<UI::Windows::GameWindow>();
    ASSERT_NE(hud, nullptr);
    auto& counter =
        *hud->currencyWidget->TargetPoint()->gameObject().GetComponent<engine::ui::RectTransform>();
    // The flying coin is added as the last child of the window, so the old count is also its
    // index.
    const int before = static_cast<int>(hud->transform().childCount());
    engine::Ref<engine::GameObject> pickUp =
        &game.Place("prefabs/MoneyPowerUp", game.blue.transform().position() + Vector3(0, 0, 1.4f));
    // Taken before the walk, because the pick-up no longer exists once it is collected.
    const Vector3 lay = game.MainCamera().WorldToScreenPoint(pickUp->transform().position());
    ASSERT_TRUE(game.WalkInto(pickUp));
    ASSERT_EQ(static_cast<int>(hud->transform().childCount()), before + 1) << "one coin in the air";
    auto* flying = hud->transform().GetChild(before).gameObject().GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(flying, nullptr);
    // Tells when the coin is destroyed; the raw pointer beside it may be read only while this
    // holds.
    engine::Ref<engine::GameObject> coin = &flying->gameObject();
    game.world.Step();
    EXPECT_LT(glm::distance(flying->screenPosition(), Vector2(lay)), 60.0f) << "it leaves from the pick-up";
    // A flight this long keeps the two ends apart: one place cannot be within 60 of the start and
    // within 5 of the counter.
    ASSERT_GT(glm::distance(Vector2(lay), counter.screenPosition()), 150.0f);
    // Short frames near the end, so the last place seen is the landing place.
    Vector2 last = flying->screenPosition();
    // At most 2 s of flight in steps of a millisecond. The position is read before each step,
    // since the coin may be gone after it.
    for (int i = 0; i < 2000 && coin; ++i) {
        last = flying->screenPosition();
        game.world.Step(0.001);
    }
    EXPECT_FALSE(coin) << "gone once it landed";
    EXPECT_LT(glm::distance(last, counter.screenPosition()), 5.0f) << "it lands on the counter";
    EXPECT_EQ(game.Coins(), 10) << "paid once, not again by the flight";
}

TEST(SpeedPowerUp, ASecondPickUpRefillsTheTimeAddsNothingAndTheBoostEndsOnceItsTimeIsUp) {
    Level2 game;
    const Vector3 start = game.blue.transform().position();
    engine::Ref<engine::GameObject> first = &game.Place("prefabs/SpeedPowerUp", start + Vector3(0, 0, 1.4f));
    // Far enough behind the first that the walk into that one stops short of it.
    engine::Ref<engine::GameObject> second = &game.Place("prefabs/SpeedPowerUp", start + Vector3(0, 0, 3.2f));
    ASSERT_TRUE(game.WalkInto(first));
    game.world.StepSeconds(2);
    auto* boost = game.blue.gameObject().GetComponent<SpeedPowerUp>();
    ASSERT_NE(boost, nullptr);
    // 5 s less the 2 s just stepped.
    EXPECT_NEAR(boost->Time, 3.0f, 0.05f);

    ASSERT_TRUE(game.WalkInto(second));
    EXPECT_EQ(game.blue.gameObject().GetComponent<SpeedPowerUp>(), boost) << "the same boost";
    // A refill sets the time back to 5 s; adding to the 3 s left would give about 8.
    EXPECT_NEAR(boost->Time, 5.0f, 0.05f) << "refilled to the full duration";
    EXPECT_FLOAT_EQ(Modifier(game.blue), 2.5f) << "raised once";
    EXPECT_FLOAT_EQ(Modifier(game.red), 2.5f);

    // 4.9 s and then 0.2 s more put the checks on both sides of the 5 s end.
    game.world.StepSeconds(4.9);  // well past the end of the first boost
    EXPECT_FLOAT_EQ(Modifier(game.blue), 2.5f);
    game.world.StepSeconds(0.2);
    for (HeroRoot* hero : {&game.blue, &game.red}) {
        EXPECT_FLOAT_EQ(Modifier(*hero), 1.0f);
        // The component goes with the boost, so a later pick-up starts from a hero without one.
        EXPECT_EQ(hero->gameObject().GetComponent<SpeedPowerUp>(), nullptr);
    }
}

TEST(SpeedPowerUp, HeroesRunAtTwoAndAHalfTimesTheirSpeedFollowersToo) {
    Level2 game;
    // Records the hero's velocity while the world steps, so the speed is measured and not read
    // from a setting.
    auto& probe = game.blue.gameObject().AddComponent<herotest::VelocityProbe>();
    engine::Ref<engine::GameObject> pickUp =
        &game.Place("prefabs/SpeedPowerUp", game.blue.transform().position() + Vector3(0, 0, 1.4f));
    ASSERT_TRUE(game.WalkInto(pickUp));
    game.Push({-400, 0});  // west, away from the follower
    game.world.StepFrames(4);
    // 12.5 is 2.5 times a usual speed of 5.
    EXPECT_NEAR(glm::length(Vector2(probe.velocity.x, probe.velocity.z)), 12.5f, 0.01f);
    game.world.StepSeconds(0.6);
    game.Release();
    // Still within the boost's 5 s, as only about 0.7 s have passed since the pick-up.
    EXPECT_FLOAT_EQ(game.red.Movement()->aiMove->agent->speed, 12.5f) << "the follower's agent";
}

TEST(PowerUpConfigs, TheApplicationAnswersEachWithTheValuesOfItsAsset) {
    Level2 game;
    auto& app = game.App();
    const auto speed = app.ResolveShared<Game::PowerUp::Speed::SpeedPowerUpConfig>();
    const auto time = app.ResolveShared<Game::PowerUp::Times::TimePowerUpConfig>();
    const auto money = app.ResolveShared<Game::PowerUp::Money::MoneyPowerUpConfig>();
    ASSERT_TRUE(speed && time && money);
    // An amount to add, not a factor: 1 + 1.5 makes the 2.5 seen on the heroes.
    EXPECT_FLOAT_EQ(speed->SpeedModifier(), 1.5f);
    EXPECT_FLOAT_EQ(speed->ModifierDuration(), 5.0f);
    EXPECT_FLOAT_EQ(time->ExtraTime(), 10.0f);
    EXPECT_EQ(money->ExtraMoney(), 10);
    // Compares the pointers, so an equal copy would fail.
    EXPECT_EQ(app.ResolveShared<Game::PowerUp::Speed::SpeedPowerUpConfig>(), speed) << "one shared asset";
}

TEST(SpeedPowerUp, TheBoostTakesOffExactlyWhatItAddedWhateverModifierReadsLater) {
    Level2 game;
    engine::Ref<engine::GameObject> pickUp =
        &game.Place("prefabs/SpeedPowerUp", game.blue.transform().position() + Vector3(0, 0, 1.4f));
    ASSERT_TRUE(game.WalkInto(pickUp));
    auto* boost = game.blue.gameObject().GetComponent<SpeedPowerUp>();
    ASSERT_NE(boost, nullptr);
    // 1.5 was added when the boost began. Taking off the 3 written here would leave 2.5 - 3 = -0.5
    // instead of 1.
    boost->Modifier = 3;  // as a pick-up with another amount would leave it while applying
    game.world.StepSeconds(5.1);
    EXPECT_FLOAT_EQ(Modifier(game.blue), 1.0f);
}
