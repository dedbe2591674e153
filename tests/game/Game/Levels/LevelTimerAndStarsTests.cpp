/*
 * Checks the level clock, the star count derived from it and the fill of the star bar. The fixture
 * builds the stars service on the same time service that the tests drive, so a test moves time by
 * running frames or by adding and removing seconds, then reads the count or the list of announced
 * changes. In a frame the world steps first, then the timer ticks, then the stars, so the stars
 * can count from that frame's time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Game/Levels/Stars/LevelStarsService.h"
#include "game/Game/Levels/Times/LevelTimeService.h"
#include "game/Game/Services/PauseService.h"
#include "game/UI/Game/Stars/StarProgress.h"

using namespace Game::Levels;

namespace {

TEST(LevelStarsConfig, StarRuleAndLimits) {
    Stars::LevelStarsConfig c;  // 20 / 30 / 120
    struct Case {
        float seconds;
        int stars;
    } cases[] = {{0, 3}, {20.0f, 3}, {20.01f, 2}, {30, 2}, {30.5f, 1}, {120, 1}, {5000, 1}};
    // A border belongs to the higher count: 20 s still gives 3 stars, 20.01 s gives 2. With zero
    // stars off, even 5000 s gives 1.
    for (auto [s, expected] : cases) EXPECT_EQ(c.GetStars(s), expected) << s;
    EXPECT_EQ(c.GetSeconds(0), 120) << "without zero stars the count is clamped to 1";
    c.zeroStarInclude = true;
    EXPECT_EQ(c.GetStars(120.5f), 0);
    EXPECT_EQ(c.GetSeconds(0), 9999);
    // A count above three is clamped as well, so 7 gets the three-star limit.
    EXPECT_EQ(c.GetSeconds(7), 20);
}

class TimerAndStars : public ::testing::Test {
protected:
    engine::testing::HeadlessWorld world;
    Times::LevelTimeService timer;
    Stars::LevelStarsService stars{timer};
    std::vector<int> changes;
    // Members are destroyed in reverse order, so this lifetime ends before the vector that the
    // callback writes to.
    engine::Lifetime listening;

    TimerAndStars() {
        stars.OnStarsCountChange.Subscribe(listening.Token(), [this](int c) { changes.push_back(c); });
        stars.SetConfig(std::make_shared<Stars::LevelStarsConfig>());
    }
    void Frame(float dt) {
        world.Step(dt);
        timer.Tick();
        stars.Tick();
    }
};

TEST_F(TimerAndStars, CountsOnlyWhileRunningAndNotPaused) {
    Frame(0.25f);
    EXPECT_EQ(timer.CurrentTime(), 0);
    EXPECT_TRUE(changes.empty());
    timer.Run(true);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(timer.CurrentTime(), 0.25f);
    Game::Services::PauseService pause;
    std::vector<bool> seen;
    // Stores whether the announced value already matches IsPause() during the callback. Two
    // entries after four calls mean that the repeated Pause and Run announce nothing.
    pause.OnChange.Subscribe([&](bool p) { seen.push_back(p == pause.IsPause()); });
    pause.Pause();
    pause.Pause();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(timer.CurrentTime(), 0.25f);
    pause.Run();
    pause.Run();
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    timer.Run(false);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(timer.CurrentTime(), 0.25f);
}

TEST_F(TimerAndStars, CountFallsWithTimeAndRisesWhenTimeIsTakenOff) {
    // The timer is never started here, so frames add no time: 25 s lies between the 20 and 30
    // borders.
    timer.AddTime(25);
    Frame(0.01f);
    EXPECT_EQ(stars.Stars(), 2);
    timer.RemoveTime(100);
    EXPECT_EQ(timer.CurrentTime(), 0);
    Frame(0.01f);
    EXPECT_EQ(changes, (std::vector<int>{2, 3}));
}

TEST_F(TimerAndStars, BarFillSitsBetweenTheStarBorders) {
    auto& go = engine::GameObject::Create("Bar");
    auto& bar = go.AddComponent<UI::Game::Stars::StarProgress>();
    bar.Construct(stars, timer);
    bar.threeStarPercent = 0.2f;
    bar.twoStarPercent = 0.6f;
    bar.oneStarPercent = 1.0f;
    // Each star's stretch of time maps linearly onto its stretch of the bar: 10 of the first 20 s
    // is half of 0.2, and 25 s is halfway from 20 to 30, so halfway from 0.2 to 0.6.
    EXPECT_FLOAT_EQ(bar.FillFor(3, 10), 0.1f);
    EXPECT_FLOAT_EQ(bar.FillFor(2, 25), 0.4f);
    EXPECT_FLOAT_EQ(bar.FillFor(1, 500), 1.0f);
    EXPECT_FLOAT_EQ(bar.FillFor(0, 500), 1.0f);
}

}  // namespace
