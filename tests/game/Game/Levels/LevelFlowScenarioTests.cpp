// The level life cycle on the real game: loading screen, level 1, start, win, next,
// restart, skip, pause.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Image.h"
#include "game/Game/Levels/GameLevel.h"
#include "game/Game/Levels/LevelsOrderConfig.h"
#include "game/Game/Levels/Times/ILevelTimeService.h"
#include "game/Game/Services/IPauseService.h"
#include "game/GameInput/IInputService.h"
#include "game/Infrastructure/Loaders/LevelLoader.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/Loading/LoadingScreen.h"
#include "game/UI/Windows/GameWindow.h"
#include "game/UI/Windows/VictoryWindow.h"
#include "packages/windows/Runtime/Windows/WindowService.h"
#include "tests/game/FlowTestWorld.h"

using namespace Infrastructure::Signals;
using com::velmoor::userprofile::UserProfile;
using com::velmoor::windows::Runtime::Windows::IWindow;
using com::velmoor::windows::Runtime::Windows::WindowService;
using Game::Levels::Times::ILevelTimeService;

namespace {

// Gives each test its own game world. The accessors look their object up on every call, because a
// reload replaces the game scene in the middle of a test and a reference kept from before could
// belong to the old one.
class LevelFlow : public ::testing::Test {
protected:
    flowtest::FlowWorld flow;

    engine::di::SignalBus& bus() { return flow.game().Resolve<engine::di::SignalBus>(); }
    ILevelTimeService& timer() { return flow.game().Resolve<ILevelTimeService>(); }
    // Comes from the application's container, not the game scene's, so the level number can be
    // compared before and after a reload.
    UserProfile& profile() { return flow.app().Resolve<UserProfile>(); }
    IWindow* topWindow() { return flow.game().Resolve<WindowService>().Top(); }
    Game::Levels::GameLevel* level() { return flow.scene().FindObjectOfType<Game::Levels::GameLevel>(); }
};

TEST_F(LevelFlow, LoadingBarRunsItsFullTimeThenLevelOneOpensWithItsLabel) {
    // Loads the scene by hand instead of calling Boot, so the test can stop while the loading bar
    // is still filling.
    flow.world.scenes().LoadScene("Loading");
    flow.world.StepSeconds(0.2);
    ASSERT_EQ(flow.scene().name(), "Loading");
    auto* screen = flow.scene().FindObjectOfType<Loading::LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    // Sampled 0.2 s in, when the bar must be partly full. A bar filling evenly over 0.3 s would
    // stand at about 0.67, between the two bounds.
    const float fill = screen->progress->fillAmount;
    EXPECT_GT(fill, 0.3f);
    EXPECT_LT(fill, 1.0f);

    // There is no earlier game scene to tell the new one from, hence the null.
    flow.StepUntilGameScene(nullptr);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->gameObject().name(), "Level_1");
    auto* window = dynamic_cast<UI::Windows::GameWindow*>(topWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->levelLabel->ShownText(), "Level 1");
    // Guards the lower bound of the loading time: the level must not open before the bar has had
    // its 0.3 s.
    EXPECT_GE(engine::Time::unscaledTime(), 0.3);
    EXPECT_EQ(flow.world.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(LevelFlow, OnlyTheFirstDragStartsTheLevel) {
    flow.Boot();
    // A second without input must neither run the timer nor record a start time, so the level
    // waits for the player.
    flow.world.StepSeconds(1);
    EXPECT_EQ(timer().CurrentTime(), 0.0f);
    EXPECT_EQ(profile().StartLevelTime(), 0);

    flow.Drag();
    EXPECT_TRUE(timer().IsRunning());
    EXPECT_EQ(profile().StartLevelTime(), 1'000'000);

    // Moves the wall clock on by 50, so a second start would store 1,000,050 and be noticed. With
    // the clock unmoved, a repeated start would write the same value and go unseen.
    engine::WallClock::SetOverride(1'000'050);
    flow.Drag();
    EXPECT_EQ(profile().StartLevelTime(), 1'000'000) << "a later drag must not start the level again";
}

// The signal has two effects at different times: the timer, the result and the joystick change
// within the call, while the window waits for the clock.
TEST_F(LevelFlow, VictoryStopsTheTimerAtOnceAndOpensTheVictoryWindowTwoSecondsLater) {
    flow.Boot();
    flow.Drag();
    flow.world.StepSeconds(1);
    bus().Fire<VictoryLevelSignal>();
    // Read right after the signal with no step between, then compared again after 2.1 s to show
    // that the timer has not crept on.
    const float stopped = timer().CurrentTime();
    EXPECT_FALSE(timer().IsRunning());
    EXPECT_EQ(profile().LastLevelResult(), "win");
    EXPECT_FALSE(flow.game().Resolve<GameInput::IInputService>().Joystick().IsActive());

    // The two waits bracket the delay: at 1.9 s the window must still be missing, and at 2.1 s it
    // must be on top.
    flow.world.StepSeconds(1.9);
    EXPECT_EQ(dynamic_cast<UI::Windows::VictoryWindow*>(topWindow()), nullptr);
    flow.world.StepSeconds(0.2);
    EXPECT_NE(dynamic_cast<UI::Windows::VictoryWindow*>(topWindow()), nullptr);
    EXPECT_EQ(timer().CurrentTime(), stopped);
}

// One level command: the signal to fire, the ad placement it must ask for and how far it moves the
// profile's level.
struct CommandCase {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing, and the case
    // stays a simple constant value.
    void (*fire)(engine::di::SignalBus&);
    const char* placement;
    int levelChange;
};

class LevelCommands : public LevelFlow, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(LevelCommands, AskForTheirInterstitialThenReloadTheGameScene) {
    const CommandCase& c = GetParam();
    flow.Boot();
    const int before = profile().Level();
    // Kept only to recognise the moment when another scene has taken its place.
    engine::Scene* old = &flow.scene();
    c.fire(bus());
    // Checked before any step, so the request must be made within the signal's own call, and
    // exactly once.
    ASSERT_EQ(flow.ads.interstitials, std::vector<std::string>{c.placement});
    EXPECT_EQ(&flow.scene(), old) << "the fade comes before the switch";

    flow.StepUntilGameScene(old);
    EXPECT_EQ(profile().Level(), before + c.levelChange);
    ASSERT_NE(level(), nullptr);
    // The level number indexes the order from zero. From level 0, Next expects entry 1, while
    // Restart and Skip expect entry 0 again.
    EXPECT_EQ(level()->gameObject().name(),
              flow.app().Resolve<Game::Levels::LevelsOrderConfig>().levelsOrder.at(before + c.levelChange));
    EXPECT_EQ(timer().CurrentTime(), 0.0f);

    // Fresh subscriptions: the new scene's signal reaches one controller, once.
    flow.ads.interstitials.clear();
    // The bus is looked up again, now from the new scene. A controller left over from the old
    // scene and still listening would add a second restart_level to the list.
    bus().Fire<RestartLevelSignal>();
    EXPECT_EQ(flow.ads.interstitials, std::vector<std::string>{"restart_level"});
}

// Only Next raises the level number. Skip asks for its own placement but leaves the number as it
// was, just like Restart.
INSTANTIATE_TEST_SUITE_P(
    NextRestartSkip, LevelCommands,
    ::testing::Values(
        CommandCase{"Next", [](engine::di::SignalBus& b) { b.Fire<NextLevelSignal>(); }, "next_level", 1},
        CommandCase{"Restart", [](engine::di::SignalBus& b) { b.Fire<RestartLevelSignal>(); },
                    "restart_level", 0},
        CommandCase{"Skip", [](engine::di::SignalBus& b) { b.Fire<SkipLevelSignal>(); }, "skip_level", 0}),
    [](const auto& test) { return std::string(test.param.name); });

// The restart comes 0.5 s into the two-second victory wait. The 3 s stepped in the new scene
// outlast the remaining 1.5 s, so a delayed opening that survived the reload would show up as
// another window or a logged error.
TEST_F(LevelFlow, RestartWithinTheVictoryWaitLeavesTheNewSceneAlone) {
    flow.Boot();
    flow.Drag();
    bus().Fire<VictoryLevelSignal>();
    flow.world.StepSeconds(0.5);
    engine::Scene* old = &flow.scene();
    bus().Fire<RestartLevelSignal>();
    flow.StepUntilGameScene(old);
    flow.world.StepSeconds(3);
    EXPECT_NE(dynamic_cast<UI::Windows::GameWindow*>(topWindow()), nullptr);
    EXPECT_EQ(flow.game().Resolve<WindowService>().openedCount(), 1u);
    EXPECT_EQ(flow.world.log().Count(engine::LogLevel::Error), 0u);
}

TEST_F(LevelFlow, PauseStopsTheTimerAndTheJoystick) {
    flow.Boot();
    flow.Drag();
    flow.world.StepSeconds(0.5);
    auto& pause = flow.game().Resolve<Game::Services::IPauseService>();
    pause.Pause();
    // Taken after the pause, so the second that follows must leave it exactly equal, and the half
    // second after Run must exceed it.
    const float paused = timer().CurrentTime();
    EXPECT_FALSE(flow.game().Resolve<GameInput::IInputService>().Joystick().IsActive());
    flow.world.StepSeconds(1);
    EXPECT_EQ(timer().CurrentTime(), paused);
    pause.Run();
    flow.world.StepSeconds(0.5);
    EXPECT_GT(timer().CurrentTime(), paused);
    EXPECT_TRUE(flow.game().Resolve<GameInput::IInputService>().Joystick().IsActive());
}

// The time scale is global and outlives the scene that set it to zero. Without a reset, the next
// scene would start frozen with nobody left to resume it.
TEST_F(LevelFlow, AGameSceneReplacedWhilePausedLeavesTheClockRunning) {
    flow.Boot();
    flow.Drag();
    flow.game().Resolve<Game::Services::IPauseService>().Pause();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Scene* old = &flow.scene();
    flow.world.scenes().LoadScene("Game");
    flow.StepUntilGameScene(old);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(flow.game().Resolve<Game::Services::IPauseService>().IsPause());
}

// Past the end of the level order, every load draws a level from the generator seeded
// with 5, which lives as long as the application.
std::vector<int> RandomPicksOfOneLaunch(size_t* levelsInOrder = nullptr) {
    // Each call builds and destroys a whole application, which stands for one launch and begins
    // with a newly seeded generator.
    flowtest::FlowWorld flow;
    flow.Boot();
    auto& profile = flow.app().Resolve<UserProfile>();
    auto& loader =
        flow.app().Resolve<com::velmoor::ads::Runtime::Ads::Analytics::ILevelAnalyticsDataProvider>();
    const size_t levels = flow.app().Resolve<Game::Levels::LevelsOrderConfig>().levelsOrder.size();
    if (levelsInOrder) *levelsInOrder = levels;
    // Raises the level once per entry in the order. With ten levels the entries are 0 to 9, so
    // level 10 is the first past the end.
    for (size_t i = 0; i < levels; ++i) profile.UpPlayerLevel();
    std::vector<int> picks;
    for (int i = 0; i < 6; ++i) {
        engine::Scene* old = &flow.scene();
        // A restart leaves the level number alone, so each of the six reloads is still past the
        // end and draws again.
        flow.game().Resolve<engine::di::SignalBus>().Fire<RestartLevelSignal>();
        flow.StepUntilGameScene(old);
        EXPECT_TRUE(loader.RandomLevel());
        picks.push_back(loader.LoadedLevelNumber());
    }
    return picks;
}

// Compares the whole sequence, not just the first pick, so an extra or missing draw in one launch
// would also fail. The picks must also be valid indexes into the level order.
TEST(LevelFlowLaunches, RandomLevelsRepeatAcrossLaunches) {
    size_t levels = 0;
    const std::vector<int> first = RandomPicksOfOneLaunch(&levels);
    EXPECT_EQ(RandomPicksOfOneLaunch(), first);
    for (int p : first) {
        EXPECT_GE(p, 0);
        EXPECT_LT(p, static_cast<int>(levels));
    }
}

}  // namespace
