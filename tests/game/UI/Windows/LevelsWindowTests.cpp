// The levels screen of the real game: opened from the pause and victory windows by a tap,
// played from by a tap on a level, over saves written before the game starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Time.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/FocusNavigator.h"
#include "game/Game/Levels/GameLevel.h"
#include "game/Game/Levels/Progress/PlayedLevels.h"
#include "game/Game/Services/IPauseService.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/UI/Windows/GameWindow.h"
#include "game/UI/Windows/LevelsWindow.h"
#include "game/UI/Windows/PauseWindow.h"
#include "game/UI/Windows/VictoryWindow.h"
#include "packages/windows/Runtime/Windows/WindowService.h"
#include "tests/game/FlowTestWorld.h"
#include "tests/game/LevelOrder.h"
#include "tests/packages/savesystem/SaveTestSupport.h"

using namespace Infrastructure::Signals;
using com::velmoor::userprofile::UserProfile;
using com::velmoor::windows::Runtime::Windows::WindowService;
using UI::Windows::GameWindow;
using UI::Windows::LevelsWindow;
using UI::Windows::LevelTile;
using UI::Windows::PauseWindow;
using UI::Windows::VictoryWindow;

namespace {

// The game started at saved level `level`, with `playedLevels` as its best-stars file.
struct LevelsScreen {
    flowtest::FlowWorld flow;
    const std::vector<std::string> order = leveltest::LevelOrder();

    explicit LevelsScreen(int level = 0, const std::string& playedLevels = {}) {
        savetest::WriteText(savetest::SavesDir() / "PlayerData.sav",
                            R"({"level": )" + std::to_string(level) + "}");
        if (!playedLevels.empty())
            savetest::WriteText(savetest::SavesDir() / "PlayedLevels.sav", playedLevels);
        flow.Boot();
    }

    engine::di::SignalBus& bus() { return flow.game().Resolve<engine::di::SignalBus>(); }
    WindowService& windows() { return flow.game().Resolve<WindowService>(); }
    UserProfile& profile() { return flow.app().Resolve<UserProfile>(); }
    template <class W>
    W* Top() {
        return dynamic_cast<W*>(windows().Top());
    }
    template <class W>
    W& Open() {
        windows().Show<W>().Forget();
        flow.world.StepSeconds(0.5);  // past the victory window's fade
        W* window = Top<W>();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    void Click(engine::ui::Button& button) { flow.Click(button.gameObject()); }
    std::string LevelName() {
        return flow.scene().FindObjectOfType<Game::Levels::GameLevel>()->gameObject().name();
    }
    std::string LevelLabel() { return Top<GameWindow>()->levelLabel->text; }
    // The tiles on the page, by the level number they show (0-based).
    LevelTile* TileOf(LevelsWindow& window, int32_t number) {
        for (const auto& tile : window.Tiles())
            if (tile->gameObject().activeSelf() && tile->Number() == number) return tile.Get();
        return nullptr;
    }
    int ShownTiles(LevelsWindow& window) {
        int shown = 0;
        for (const auto& tile : window.Tiles()) shown += tile->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }
};

std::string Record(const std::string& levels) {
    return R"({"levels": {"$values": [)" + levels + "]}}";
}

}  // namespace

// Back shows the window below again as it was: the game still paused, or the victory with
// its buttons working and its reward paid once.
TEST(LevelsWindowScreen, OpensFromPauseAndFromVictoryAndBackShowsThatWindowAgain) {
    for (const bool fromVictory : {false, true}) {
        SCOPED_TRACE(fromVictory ? "victory" : "pause");
        LevelsScreen s(2);
        engine::ui::Button* levelsButton = nullptr;
        if (fromVictory)
            levelsButton = s.Open<VictoryWindow>().levelsButton.Get();
        else
            levelsButton = s.Open<PauseWindow>().levelsButton.Get();
        ASSERT_NE(levelsButton, nullptr);
        const int coins = s.profile().GetCurrencyCount("Coins");

        s.Click(*levelsButton);
        LevelsWindow* levels = s.Top<LevelsWindow>();
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(s.ShownTiles(*levels), 3);
        ASSERT_NE(s.TileOf(*levels, 2), nullptr);
        EXPECT_TRUE(s.TileOf(*levels, 2)->frame->enabled()) << "the current level is framed";
        EXPECT_FALSE(s.TileOf(*levels, 1)->frame->enabled());
        EXPECT_EQ(s.TileOf(*levels, 1)->numberLabel->text, "2");
        EXPECT_EQ(engine::ui::FocusNavigator::Get().Focused(), s.TileOf(*levels, 2)->button.Get())
            << "the keys start on the current level";

        s.Click(*levels->backButton);
        EXPECT_EQ(s.windows().openedCount(), 2u);
        if (fromVictory) {
            VictoryWindow* victory = s.Top<VictoryWindow>();
            ASSERT_NE(victory, nullptr);
            EXPECT_EQ(s.profile().GetCurrencyCount("Coins"), coins) << "the reward is paid once";
            EXPECT_FLOAT_EQ(victory->canvasGroup->alpha, 1);
            const int level = s.profile().Level();
            s.Click(*victory->nextLevelButton);
            EXPECT_EQ(s.profile().Level(), level + 1);
        } else {
            ASSERT_NE(s.Top<PauseWindow>(), nullptr);
            EXPECT_TRUE(s.flow.game().Resolve<Game::Services::IPauseService>().IsPause());
        }
    }
}

// A tap on an earlier level plays it under its own number; winning it records its stars,
// and next returns to the level the player had reached, not to the one after the replay.
TEST(LevelsWindowScreen, AReplayPlaysThatLevelAndNextReturnsToThePlayersLevel) {
    LevelsScreen s(
        3, Record(R"({"level": 1, "name": ")" + leveltest::LevelOrder()[1] + R"(", "bestStars": 2})"));
    ASSERT_EQ(s.LevelName(), s.order[3]);
    s.Click(*s.Open<PauseWindow>().levelsButton);
    LevelsWindow* levels = s.Top<LevelsWindow>();
    ASSERT_NE(levels, nullptr);
    engine::Scene* old = &s.flow.scene();
    s.Click(*s.TileOf(*levels, 1)->button);
    s.flow.StepUntilGameScene(old);

    EXPECT_EQ(s.LevelName(), s.order[1]);
    EXPECT_EQ(s.LevelLabel(), "Level 2");
    EXPECT_EQ(s.profile().Level(), 3) << "a replay does not move the player's level";
    EXPECT_EQ(s.flow.ads.interstitials, std::vector<std::string>{"play_level"});
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the pause ends with the level it paused";

    s.bus().Fire<VictoryLevelSignal>();  // at once: three stars
    s.flow.world.StepSeconds(2.5);
    VictoryWindow* victory = s.Top<VictoryWindow>();
    ASSERT_NE(victory, nullptr);
    auto& played = s.flow.app()
                       .Resolve<com::velmoor::savesystem::Runtime::Base::DataContainer>()
                       .Get<Game::Levels::Progress::PlayedLevels>();
    EXPECT_EQ(played.Find(1)->bestStars, 3);
    EXPECT_EQ(played.Find(3), nullptr) << "the player's own level is not won yet";

    old = &s.flow.scene();
    s.Click(*victory->nextLevelButton);
    s.flow.StepUntilGameScene(old);
    EXPECT_EQ(s.LevelName(), s.order[3]);
    EXPECT_EQ(s.LevelLabel(), "Level 4");
    EXPECT_EQ(s.profile().Level(), 3);
}

// Twenty levels a page: the current level's page opens first; past the end of the order a
// level nobody won is shown but cannot be played.
TEST(LevelsWindowScreen, PagesOfTwentyOpenAtTheCurrentLevelAndUnknownLevelsTakeNoTap) {
    ASSERT_EQ(leveltest::LevelOrder().size(), 20u);
    LevelsScreen s(24, Record(R"({"level": 22, "name": "Level_3", "bestStars": 1})"));
    s.Click(*s.Open<PauseWindow>().levelsButton);
    LevelsWindow* levels = s.Top<LevelsWindow>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->Page(), 1);
    EXPECT_EQ(levels->PageCount(), 2);
    EXPECT_EQ(levels->pageLabel->text, "Page 2 of 2");
    EXPECT_EQ(s.ShownTiles(*levels), 5);
    EXPECT_FALSE(levels->nextPageButton->gameObject().activeSelf());
    for (int32_t n = 20; n < 25; ++n) {
        SCOPED_TRACE(n);
        LevelTile* tile = s.TileOf(*levels, n);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->button->IsInteractable(), n == 22 || n == 24);
    }
    s.Click(*s.TileOf(*levels, 21)->button);
    s.flow.world.StepSeconds(0.5);
    EXPECT_EQ(s.Top<LevelsWindow>(), levels) << "a level with no known layout is not played";

    s.Click(*levels->previousPageButton);
    EXPECT_EQ(levels->Page(), 0);
    EXPECT_EQ(s.ShownTiles(*levels), 20);
    EXPECT_FALSE(levels->previousPageButton->gameObject().activeSelf());
    for (int32_t n = 0; n < 20; ++n) EXPECT_TRUE(s.TileOf(*levels, n)->button->IsInteractable()) << n;
    s.Click(*levels->nextPageButton);
    EXPECT_EQ(levels->Page(), 1);
}
