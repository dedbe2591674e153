// The testers' cheat menu on the real game, tapped and clicked through the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Cheats/CheatMenuController.h"
#include "game/Game/Levels/Times/ILevelTimeService.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/UI/Windows/FailWindow.h"
#include "game/UI/Windows/VictoryWindow.h"
#include "packages/userprofile/UserProfile.h"
#include "packages/windows/Runtime/Windows/WindowService.h"
#include "tests/game/FlowTestWorld.h"

using Cheats::CheatMenuController;
using com::velmoor::userprofile::UserProfile;

namespace {

// Boots the whole game and drives the menu only by queued pointer events and world steps. The
// helpers look up the panel and its buttons afresh on each call, so they hold no pointers that a
// rebuilt menu or a new scene could leave stale.
struct CheatMenu : ::testing::Test {
    flowtest::FlowWorld flow;

    void SetUp() override {
        flow.Boot();
        flow.world.Step();  // the panel made with the scene is laid out at the end of a frame
    }

    CheatMenuController& menu() {
        auto* found = flow.world.scenes().persistentScene().FindObjectOfType<CheatMenuController>(
            /*includeInactive=*/true);
        EXPECT_NE(found, nullptr) << "the panel lives in the persistent scene";
        return *found;
    }
    // Press and release are queued together and a single step follows, unlike FlowWorld::Click,
    // which steps between the two.
    void TapAt(engine::Vector2 at) {
        auto& input = engine::input::InputSystem::Get();
        input.Queue(engine::input::InputEvent::Pointer(engine::input::InputEventType::PointerDown, 0, at));
        input.Queue(engine::input::InputEvent::Pointer(engine::input::InputEventType::PointerUp, 0, at));
        flow.world.Step();
    }
    void TapHotSpot(int times) {
        for (int i = 0; i < times; ++i)
            TapAt(engine::ui::RectTransformOf(menu().cheatActivator->gameObject()).screenRect().center());
    }
    // The labels of the shown buttons, from the top of the column down.
    std::vector<std::string> Shown() {
        // Screen y grows upward, so sorting by negated y puts the highest button first: heights
        // 900 and 700 become -900 and -700. Buttons at equal height fall back to label order.
        std::vector<std::pair<float, std::string>> shown;
        // The map also keeps buttons of levels that are not shown now, hence the test for being
        // active.
        for (const auto& [name, button] : menu().Buttons())
            if (button && button->activeInHierarchy())
                shown.emplace_back(-engine::ui::RectTransformOf(*button).screenRect().center().y, name);
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> labels;
        for (const auto& entry : shown) labels.push_back(entry.second);
        return labels;
    }
    // A failed ASSERT returns from this helper only; the calling test goes on with its next
    // statement.
    void Click(const std::string& label) {
        auto found = menu().Buttons().find(label);
        ASSERT_NE(found, menu().Buttons().end()) << "no button " << label;
        ASSERT_TRUE(found->second && found->second->activeInHierarchy()) << label << " is not shown";
        TapAt(engine::ui::RectTransformOf(*found->second).screenRect().center());
    }
    // Expects a closed menu, because a further tap on an open one closes it.
    void Open() {
        TapHotSpot(CheatMenuController::OpenCount);
        flow.world.Step();  // the buttons are laid out after the frame that made them
    }
    // This comes from the active scene's container, so resolve it again after a restart; the
    // profile below comes from the application's container.
    engine::di::SignalBus& bus() { return flow.game().Resolve<engine::di::SignalBus>(); }
    UserProfile& profile() { return flow.app().Resolve<UserProfile>(); }
    com::velmoor::windows::Runtime::Windows::IWindow* topWindow() {
        return flow.game().Resolve<com::velmoor::windows::Runtime::Windows::WindowService>().Top();
    }
};

// The cheats are compiled into development builds only: elsewhere no tap opens the menu
// (CheatMenu.NoNumberOfTapsOpensItOutsideADevelopmentBuild checks that in every build), so
// the tests of what the menu does are skipped there, saying why.
struct CheatMenuFixture : CheatMenu {
    void SetUp() override {
#ifndef LANTERNFALL_DEVELOPMENT_BUILD
        // GTEST_SKIP returns from SetUp before the game is booted, and gtest then leaves out the
        // test body.
        GTEST_SKIP() << "the cheat menu exists in development builds only (LANTERNFALL_DEVELOPMENT_BUILD=ON)";
#endif
        CheatMenu::SetUp();
    }
};

// Compared as a whole with Shown(), so the order from top to bottom matters and an extra button
// fails the test.
const std::vector<std::string> kTopLevel{"Menu", "Tester"};

}  // namespace

TEST_F(CheatMenuFixture, FourTapsLeaveItClosedTheFifthShowsTheTopLevel) {
    TapHotSpot(4);
    EXPECT_FALSE(menu().IsEnabled());
    EXPECT_TRUE(Shown().empty());
    TapHotSpot(1);
    flow.world.Step();
    EXPECT_TRUE(menu().IsEnabled());
    EXPECT_EQ(Shown(), kTopLevel);
}

TEST_F(CheatMenuFixture, MenuShowsTestRestartAndBackWhichReturnsToTheTop) {
    Open();
    Click("Menu");
    flow.world.Step();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Test", "Restart", "<<"}));
    Click("Test");
    EXPECT_TRUE(flow.world.log().Contains(engine::LogLevel::Info, "Test button cheat Listener!!!"));
    Click("<<");
    EXPECT_EQ(Shown(), kTopLevel);
}

TEST_F(CheatMenuFixture, SixthTapClosesAndDropsTheButtonsAndTheShownLevelIsKept) {
    Open();
    Click("Menu");
    // Open() has already made the opening taps, so this single one is the sixth.
    TapHotSpot(1);
    flow.world.Step();
    EXPECT_FALSE(menu().IsEnabled());
    EXPECT_TRUE(menu().Buttons().empty());
    // The map and the container are checked separately, so a button dropped from one but left in
    // the other is noticed.
    EXPECT_TRUE(menu().itemsContainer->gameObject().children().empty());
    Open();
    // Reopening lands on the "Menu" level chosen before closing, not on the top level.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Test", "Restart", "<<"}));
}

TEST_F(CheatMenu, NoNumberOfTapsOpensItOutsideADevelopmentBuild) {
#ifdef LANTERNFALL_DEVELOPMENT_BUILD
    engine::Application::SetDevelopmentBuild(false);
#else
    engine::Application::SetDevelopmentBuild(true);  // a release build ignores the flag too
#endif
    // Checking after each tap matters: a menu that opened and closed again within the run would
    // pass a single check at the end.
    for (int i = 0; i < 3 * CheatMenuController::OpenCount; ++i) {
        TapHotSpot(1);
        EXPECT_FALSE(menu().IsEnabled()) << "after " << i + 1 << " taps";
    }
    EXPECT_TRUE(Shown().empty());
}

TEST_F(CheatMenuFixture, ThePanelOutlivesTheSceneAndIsNeverMadeTwice) {
    Open();
    CheatMenuController* panel = &menu();
    // Without the old scene to compare with, the wait could return at once on the scene that is
    // about to be replaced. The pointer is only compared, so it may outlive its scene.
    engine::Scene* old = &flow.scene();
    bus().Fire<Infrastructure::Signals::RestartLevelSignal>();
    flow.StepUntilGameScene(old);
    std::vector<CheatMenuController*> panels;
    flow.world.scenes().persistentScene().FindObjectsOfType(panels, true);
    EXPECT_EQ(panels, std::vector<CheatMenuController*>{panel});
    EXPECT_EQ(flow.scene().FindObjectOfType<CheatMenuController>(true), nullptr);
    // The new scene's container has to hand out the surviving panel instead of making its own.
    EXPECT_EQ(&flow.game().Resolve<CheatMenuController>(), panel);
    EXPECT_TRUE(panel->IsEnabled());
    // The new scene's controller answers the menu; the old one is gone.
    flow.ads.interstitials.clear();
    Click("Menu");
    Click("Restart");
    // The list was emptied after the restart, so exactly one entry means one controller answered;
    // a leftover second one would add another.
    EXPECT_EQ(flow.ads.interstitials, std::vector<std::string>{"restart_level"});
}

namespace {

// One menu item to try: the labels to click from the top level down, and the check to run
// afterwards. The name also becomes the suffix of the test's name.
struct CheatCase {
    const char* name;
    std::vector<std::string> clicks;
    // Checks what the cheat did, given the level index before it.
    std::function<void(CheatMenuFixture&, int)> check;
};
// gtest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const CheatCase& c, std::ostream* os) {
    *os << c.name;
}

class Cheat : public CheatMenuFixture, public ::testing::WithParamInterface<CheatCase> {};

}  // namespace

TEST_P(Cheat, DoesWhatItsButtonSays) {
    // Three frames of player input come before the cheat, and the level index is read before any
    // click so that the checks can compare against it.
    flow.Drag();
    const int level = profile().Level();
    Open();
    for (const std::string& label : GetParam().clicks) {
        Click(label);
        // The buttons of the level just opened need a frame to be laid out before the next label
        // can be tapped at its place.
        flow.world.Step();
    }
    GetParam().check(*this, level);
    // Runs after the check, so errors logged during the frames it steps through count too.
    EXPECT_EQ(flow.world.log().Count(engine::LogLevel::Error), 0u);
}

// The last argument names each instance after its case, so the names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Items, Cheat,
    ::testing::Values(
        CheatCase{"Restart",
                  {"Menu", "Restart"},
                  [](CheatMenuFixture& f, int level) {
                      EXPECT_EQ(f.flow.ads.interstitials, std::vector<std::string>{"restart_level"});
                      f.flow.world.StepSeconds(1.5);
                      EXPECT_EQ(f.profile().Level(), level);
                      // Resolved after the steps, so the service belongs to the scene that is
                      // active by then.
                      EXPECT_EQ(f.flow.game().Resolve<Game::Levels::Times::ILevelTimeService>().CurrentTime(),
                                0);
                  }},
        CheatCase{"WinLevel",
                  {"Tester", "Win level"},
                  [](CheatMenuFixture& f, int) {
                      // The clock must stop with the click itself, while the victory window is
                      // only looked for 2.1 seconds later.
                      EXPECT_FALSE(
                          f.flow.game().Resolve<Game::Levels::Times::ILevelTimeService>().IsRunning());
                      f.flow.world.StepSeconds(2.1);
                      EXPECT_NE(dynamic_cast<UI::Windows::VictoryWindow*>(f.topWindow()), nullptr);
                  }},
        CheatCase{"FailLevel",
                  {"Tester", "Fail level"},
                  [](CheatMenuFixture& f, int) {
                      f.flow.world.Step();
                      EXPECT_NE(dynamic_cast<UI::Windows::FailWindow*>(f.topWindow()), nullptr);
                      EXPECT_EQ(f.profile().LastLevelResult(), "lose");
                  }},
        CheatCase{"NextLevel",
                  {"Tester", "Next level"},
                  [](CheatMenuFixture& f, int level) {
                      EXPECT_EQ(f.profile().Level(), level + 1);
                      // The recording ads service answers every interstitial with false, so the
                      // level has to advance even when no ad was shown.
                      EXPECT_EQ(f.flow.ads.interstitials, std::vector<std::string>{"next_level"});
                  }},
        CheatCase{"AddCoins",
                  {"Tester", "Add 100 coins"},
                  [](CheatMenuFixture& f, int) { EXPECT_EQ(f.profile().GetCurrencyCount("Coins"), 100); }}),
    [](const auto& test) { return std::string(test.param.name); });

namespace {
// The cheats below are plain functions, which cannot capture anything, so they count their calls
// in these variables.
int g_firstShared = 0;
int g_secondShared = 0;
void FirstShared() {
    ++g_firstShared;
}
void SecondShared() {
    ++g_secondShared;
}
}  // namespace

TEST_F(CheatMenuFixture, ANameUsedAtTwoLevelsSharesOneButton) {
    // The counters outlive a single test run, so a repeated run would otherwise start from the old
    // counts.
    g_firstShared = g_secondShared = 0;
    const std::vector<Cheats::CheatItem> cheats{{Cheats::GameMenuCheatItem("A/Shared"), &FirstShared},
                                                {Cheats::GameMenuCheatItem("B/Shared"), &SecondShared}};
    // Replaces the game's own cheats while the menu is closed; the four children counted below
    // leave no room for "Menu" and "Tester".
    menu().BuildTree(cheats);
    Open();
    Click("A");
    flow.world.Step();
    // Remembered while level A is shown, to compare with the button found under B.
    const engine::GameObject* shared = menu().Buttons().at("Shared").Get();
    Click("Shared");
    Click("<<");
    Click("B");
    flow.world.Step();
    EXPECT_EQ(menu().Buttons().at("Shared").Get(), shared);
    EXPECT_EQ(menu().itemsContainer->gameObject().children().size(), 4u) << "A, B, Shared and <<";
    Click("Shared");
    // Still 1 after the second click, so the button no longer calls the cheat of level A.
    EXPECT_EQ(g_firstShared, 1);
    EXPECT_EQ(g_secondShared, 1) << "the shared button calls the cheat of the level shown";
}
