// The recorded winning sessions of the first levels, replayed on the real game.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Lifetime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/FocusNavigator.h"
#include "game/Game/Levels/LevelsOrderConfig.h"
#include "game/Game/Levels/Stars/ILevelStarsService.h"
#include "game/Game/Levels/Times/ILevelTimeService.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/UI/Windows/VictoryWindow.h"
#include "packages/userprofile/UserProfile.h"
#include "packages/windows/Runtime/Windows/WindowService.h"
#include "tests/game/FlowTestWorld.h"
#include "tests/support/TestPaths.h"

namespace {

// Drives the real game with recorded input from the Loading scene to the end of each script, then
// checks that the session ended as a win. The profile is first raised to the level's place in the
// order, and the world is stepped with the recorder's own frame deltas instead of a fixed step.
// While frames run, the test listens on the Game scene's signal bus for victories. Afterwards it
// reads the window stack, the log and the star service, so the scene must still be alive then.
struct Replay {
    const char* file;
    const char* level;  // the session started from a save at this level's place in the order
    int stars;          // what its winning time earns against the level's thresholds
    const char* name;
};

class WinningReplay : public ::testing::TestWithParam<Replay> {};

// Restores the test screen size whatever the test's outcome.
struct ScreenSizeGuard {
    // The members take the current size before the body changes it, which is what the destructor
    // puts back.
    explicit ScreenSizeGuard(int width, int height)
        : _w(engine::Screen::width()), _h(engine::Screen::height()) {
        engine::Screen::SetSize(width, height);
    }
    ~ScreenSizeGuard() { engine::Screen::SetSize(_w, _h); }

private:
    int _w, _h;
};

}  // namespace

TEST_P(WinningReplay, EndsInVictoryTheVictoryWindowAndAWinLine) {
    const Replay& replay = GetParam();
    flowtest::FlowWorld flow;
    // Declared after the world, so the old size is restored before the world is torn down.
    ScreenSizeGuard screen(540, 960);  // the size the sessions were recorded at
    engine::di::ContextModule::Get().BuildApplicationContext();
    const int levelIndex = flow.app().Resolve<Game::Levels::LevelsOrderConfig>().IndexOf(replay.level);
    ASSERT_GE(levelIndex, 0) << replay.level << " is not in the level order";
    auto& profile = flow.app().Resolve<com::velmoor::userprofile::UserProfile>();
    // One raise for each level ahead of this one: index 0 leaves a new profile as it is, index 4
    // raises it four times. This comes before Loading, so the game starts on the right level.
    for (int i = 0; i < levelIndex; ++i) profile.UpPlayerLevel();

    auto& input = engine::input::InputSystem::Get();
    // The script is playing before the first scene loads, so the frames of loading take their
    // deltas from it too.
    input.recorder().Play(
        engine::input::LoadInputScript(std::string(testsupport::TestDataDir()) + "/replays/" + replay.file));
    flow.world.scenes().LoadScene("Loading");
    int victories = 0;
    // Declared after the counter and the world, so the subscription ends before either of them is
    // gone.
    engine::Lifetime listening;
    engine::Scene* hooked = nullptr;
    // The loop tests whether a delta came back, not its value, so a frame of zero length would not
    // end the replay.
    while (auto dt = input.recorder().NextFrameDelta()) {
        flow.world.Step(*dt);
        engine::Scene* scene = flow.world.scenes().activeScene();
        // The scene's container is used only once no load is pending. Remembering the hooked scene
        // keeps it to one subscription, as a second one would count the same win twice.
        if (scene && scene != hooked && scene->name() == "Game" && !flow.world.scenes().pendingLoad()) {
            hooked = scene;
            flow.game()
                .Resolve<engine::di::SignalBus>()
                .Subscribe<Infrastructure::Signals::VictoryLevelSignal>(listening.Token(),
                                                                        [&] { ++victories; });
        }
    }
    flow.world.StepSeconds(2.5);  // the victory window opens two seconds after the win

    EXPECT_EQ(victories, 1);
    auto& windows = flow.game().Resolve<com::velmoor::windows::Runtime::Windows::WindowService>();
    // With no window open the cast gives null as well, so the check fails without a crash.
    EXPECT_NE(dynamic_cast<UI::Windows::VictoryWindow*>(windows.Top()), nullptr);
    EXPECT_NE(engine::ui::FocusNavigator::Get().Focused(), nullptr) << "the window works without a pointer";
    // The log counts levels from one: index 12 is looked for as "level_number : 13".
    const std::string line = "level_number : " + std::to_string(levelIndex + 1);
    bool won = false;
    // The three fragments must stand in the same line; a win found earlier stays found.
    for (const auto& l : flow.world.log().Lines())
        won |= l.text.find("DEBUG_ANALYTICS_LOG: level_finish") != std::string::npos &&
               l.text.find(line) != std::string::npos && l.text.find("result : win") != std::string::npos;
    EXPECT_TRUE(won);
    EXPECT_EQ(flow.world.log().Count(engine::LogLevel::Error), 0u);
    // The thresholds come from the autoplay bot's times; each session earns what it did
    // when it was recorded.
    const float seconds = flow.game().Resolve<Game::Levels::Times::ILevelTimeService>().CurrentTime();
    RecordProperty("winning_seconds", std::to_string(seconds));
    EXPECT_EQ(flow.game().Resolve<Game::Levels::Stars::ILevelStarsService>().Stars(), replay.stars)
        << seconds << " s";
}

// The last argument names each case. Names must be unique within the suite, which is why the two
// Level_1 sessions carry different ones.
INSTANTIATE_TEST_SUITE_P(FirstLevels, WinningReplay,
                         ::testing::Values(Replay{"level_1.txt", "Level_1", 3, "Level1"},
                                           Replay{"level_2.txt", "Level_2", 3, "Level2"},
                                           Replay{"level_3.txt", "Level_3", 3, "Level3"},
                                           Replay{"level_4.txt", "Level_4", 3, "Level4"},
                                           Replay{"level_5.txt", "Level_5", 3, "Level5"},
                                           Replay{"level_6.txt", "Level_6", 3, "Level6"},
                                           Replay{"level_13.txt", "Level_13", 3, "Level13"},
                                           Replay{"level_20.txt", "Level_20", 3, "Level20"},
                                           // The same win with the gamepad's stick for the mouse.
                                           Replay{"level_1_gamepad.txt", "Level_1", 3, "Level1Gamepad"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });
