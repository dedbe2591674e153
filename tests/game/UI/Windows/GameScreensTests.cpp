// The pause, victory and fail screens of the real game, opened through the window service
// and pressed by pointer taps at their buttons.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "game/Game/Levels/Stars/ILevelStarsService.h"
#include "game/Game/Levels/Times/ILevelTimeService.h"
#include "game/Game/Services/IPauseService.h"
#include "game/Game/Skins/HeroSkinService.h"
#include "game/GameInput/IInputService.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/Infrastructure/Sound/ISoundService.h"
#include "game/Reward/ILevelRewardProvider.h"
#include "game/UI/Windows/FailWindow.h"
#include "game/UI/Windows/GameWindow.h"
#include "game/UI/Windows/PauseWindow.h"
#include "game/UI/Windows/SkinWindow.h"
#include "game/UI/Windows/VictoryWindow.h"
#include "packages/windows/Runtime/Windows/WindowService.h"
#include "tests/game/FlowTestWorld.h"
#include "tests/support/HeardSounds.h"
#include "tests/support/PressKey.h"

using namespace Infrastructure::Signals;
using com::velmoor::userprofile::UserProfile;
using com::velmoor::windows::Runtime::Windows::WindowService;
using Game::Levels::Stars::ILevelStarsService;
using Game::Levels::Stars::LevelStarsConfig;
using UI::Windows::FailWindow;
using UI::Windows::GameWindow;
using UI::Windows::PauseWindow;
using UI::Windows::VictoryStar;
using UI::Windows::VictoryWindow;

namespace {

// The length of one step. Times below are sampled once a frame, so their tolerances are one frame
// plus a little for rounding.
constexpr double kFrame = engine::testing::HeadlessWorld::kFrame;

// Counts one signal for as long as it lives.
template <class Signal>
class SignalCount {
public:
    // The callback holds this object's address, so a counter must stay where it was built and not
    // be copied or moved.
    explicit SignalCount(engine::di::SignalBus& bus) {
        bus.Subscribe<Signal>(_listening.Token(), [this] { ++count; });
    }
    int count = 0;

private:
    // Declared after count, so it ends the subscription before count is gone. It must itself end
    // before the bus does, hence the inner block where a test reloads the level.
    engine::Lifetime _listening;
};

// Boots the game and then resolves each service at the call instead of keeping it, so a call made
// after a level reload gets the new level's service. The bus and the windows come from the game's
// container, the profile and the sound from the app's.
struct Screens {
    flowtest::FlowWorld flow;
    // With a directory given, two worlds built one after the other share a saved profile, which is
    // how a restart of the game is played.
    explicit Screens(const std::filesystem::path& dataDir = {}) : flow(dataDir) { flow.Boot(); }

    engine::di::SignalBus& bus() { return flow.game().Resolve<engine::di::SignalBus>(); }
    WindowService& windows() { return flow.game().Resolve<WindowService>(); }
    UserProfile& profile() { return flow.app().Resolve<UserProfile>(); }
    Infrastructure::Sound::ISoundService& sound() {
        return flow.app().Resolve<Infrastructure::Sound::ISoundService>();
    }
    int coins() { return profile().GetCurrencyCount("Coins"); }
    template <class W>
    W& Open() {
        // Nothing waits for the show to finish, yet the window must be on top as soon as Show
        // returns. No frame passes here, so the next step is the first one the window sees, and
        // the timed tests rely on that.
        windows().Show<W>().Forget();
        auto* window = dynamic_cast<W*>(windows().Top());
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_NE(window, nullptr);
        return *window;
    }
    void Click(engine::ui::Button& button) { flow.Click(button.gameObject()); }
    // Makes the stars service report exactly this many stars, 0 included.
    void EarnStars(int stars) {
        auto& service = flow.game().Resolve<ILevelStarsService>();
        // Works on a copy, so the configuration that the service shares with others is not changed
        // in place.
        auto config = std::make_shared<LevelStarsConfig>(*service.GetConfig());
        // Without it the service would not report 0 stars, however long the level took.
        config->zeroStarInclude = true;
        service.SetConfig(config);
        // One time for each count of stars, 0 to 3, chosen well away from the limits. With limits
        // of 60, 40 and 20 s for one, two and three stars, the times are 65, 50, 30 and 0. The
        // argument indexes this array, so it must lie in 0 to 3.
        const float times[] = {config->GetSeconds(1) + 5, (config->GetSeconds(2) + config->GetSeconds(1)) / 2,
                               (config->GetSeconds(3) + config->GetSeconds(2)) / 2, 0};
        // AddTime adds to what the level has already run, so call this once, on a freshly booted
        // game.
        flow.game().Resolve<Game::Levels::Times::ILevelTimeService>().AddTime(times[stars]);
        flow.world.Step();
        // A failed ASSERT leaves only this method; the test that called it goes on.
        ASSERT_EQ(service.Stars(), stars);
    }
};

}  // namespace

TEST(PauseWindowScreen, ResumeLeavesOnlyTheRedrawnGameWindowAndRunsTheGameAfterTheHide) {
    Screens s;
    s.flow.Drag();
    s.flow.world.StepSeconds(0.5);
    GameWindow& game = *dynamic_cast<GameWindow*>(s.windows().Top());
    s.Click(*game.pauseButton->button);
    auto* pause = dynamic_cast<PauseWindow*>(s.windows().Top());
    ASSERT_NE(pause, nullptr);
    auto& pauseService = s.flow.game().Resolve<Game::Services::IPauseService>();
    ASSERT_TRUE(pauseService.IsPause());

    // Stale texts show whether the game window draws itself again when it comes back.
    game.levelLabel->SetText("stale");
    game.currencyWidget->label->SetText("stale");
    // Changes the wallet under the pause window, so the text expected at the end differs from the
    // one drawn at the start.
    s.profile().TryUpdateWallet("Coins", 7);
    // The wallet change may have redrawn the label, so it is made stale again: only the return of
    // the game window can then put it right.
    game.currencyWidget->label->SetText("stale");
    bool gameWindowOnTopAtResume = false;
    {
        engine::Lifetime listening;
        // Looks at the top window at the very moment the pause ends. A check after the click would
        // see only the final state and miss a game that ran on before the window was hidden.
        pauseService.OnChange.Subscribe(listening.Token(), [&](bool paused) {
            if (!paused) gameWindowOnTopAtResume = dynamic_cast<GameWindow*>(s.windows().Top()) != nullptr;
        });
        s.Click(*pause->resumeButton);
    }

    EXPECT_FALSE(pauseService.IsPause());
    EXPECT_TRUE(gameWindowOnTopAtResume) << "the game runs again only after the pause window is hidden";
    EXPECT_EQ(s.windows().openedCount(), 1u);
    // The same object as before the pause: the game window was kept underneath, not built again.
    EXPECT_EQ(s.windows().Top(), &game);
    EXPECT_EQ(game.levelLabel->ShownText(), "Level 1");
    EXPECT_EQ(game.currencyWidget->label->text, std::to_string(s.coins()));
}

TEST(PauseWindowScreen, TheSoundSwitchFlipsTheSettingFollowsMAndTheSettingHoldsAfterARestart) {
    // The process id keeps test processes that run at the same time out of each other's profile.
    const auto dir =
        std::filesystem::temp_directory_path() / ("lanternfall-pause-sound-" + std::to_string(::getpid()));
    // A directory left by an earlier process with the same id would bring its own sound setting,
    // and the check that the sound starts on would fail.
    std::filesystem::remove_all(dir);
    {
        Screens s(dir);
        PauseWindow& pause = s.Open<PauseWindow>();
        s.flow.world.StepSeconds(0.5);
        ASSERT_TRUE(s.sound().IsSoundOn());
        EXPECT_EQ(pause.soundLabel->text, PauseWindow::kSoundOnText);
        s.Click(*pause.soundButton);
        EXPECT_FALSE(s.sound().IsSoundOn());
        EXPECT_EQ(pause.soundLabel->text, PauseWindow::kSoundOffText);
        keytest::PressKey(s.flow.world, "m");
        EXPECT_TRUE(s.sound().IsSoundOn());
        EXPECT_EQ(pause.soundLabel->text, PauseWindow::kSoundOnText) << "the switch follows the key";
        s.Click(*pause.soundButton);
        EXPECT_FALSE(s.sound().IsSoundOn());

        // Hidden, the window neither answers taps where the switch was nor redraws it.
        s.Click(*pause.resumeButton);
        ASSERT_EQ(dynamic_cast<PauseWindow*>(s.windows().Top()), nullptr);
        s.Click(*pause.soundButton);
        // The trace matters: the sound is off before the tap. If the tap is ignored, this toggle
        // turns it on; if the tap had got through, it would turn it off again and the next check
        // would fail.
        s.sound().ToggleSound();
        EXPECT_TRUE(s.sound().IsSoundOn());
        // The sound is on now but the label still says off, which shows that the hidden window no
        // longer follows the setting.
        EXPECT_EQ(pause.soundLabel->text, PauseWindow::kSoundOffText);
        // Back to off, so that what is saved differs from a new profile's setting, which is on.
        s.sound().ToggleSound();
    }  // quitting saves the profile
    Screens s(dir);
    EXPECT_FALSE(s.sound().IsSoundOn());
    PauseWindow& pause = s.Open<PauseWindow>();
    EXPECT_EQ(pause.soundLabel->text, PauseWindow::kSoundOffText);
    std::filesystem::remove_all(dir);
}

namespace {

// What is expected of each star, from the first to the third. The caption belongs to the last
// earned star alone, so with two earned it is the second one's, and with none earned no star has
// it.
struct StarRow {
    int earned;
    std::array<bool, 3> filled;
    std::array<bool, 3> tooltip;
};

class VictoryStars : public ::testing::TestWithParam<StarRow> {};

// What one star did over the recorded frames, in seconds of the star sequence.
struct StarRecord {
    // Here and in filledAt, -1 means not seen yet, since 0 is a real time: the first star starts
    // at 0.
    double bounceStart = -1;  // first frame with the frame scaled up
    float peakScale = 1;
    double filledAt = -1;  // first frame with the filling fully shown
    float maxFill = 0;
    float maxTooltip = 0;
    float finalScale = 0;
};

}  // namespace

TEST_P(VictoryStars, StartOneSecondApartFillTheEarnedOnesAndCaptionTheLast) {
    const StarRow row = GetParam();
    Screens s;
    // Earning takes a step of its own, so it comes before the window opens; otherwise the loop
    // below would miss the sequence's first frame.
    s.EarnStars(row.earned);
    VictoryWindow& victory = s.Open<VictoryWindow>();
    auto& stars = victory.starsAnimation->stars;
    ASSERT_EQ(stars.size(), 3u);

    std::array<StarRecord, 3> records;
    soundtest::HeardSounds heard;
    std::vector<double> popsAt;
    double contentShownAt = -1;
    float contentAtHalfFade = -1;
    // The third star starts at 2 s and is full at 2.5 s, so 3.5 s leaves a second for its bounce
    // and caption to end.
    for (int frame = 0; frame * kFrame < 3.5; ++frame) {
        s.flow.world.Step();
        const double t = frame * kFrame;  // the first frame plays the sequence's time 0
        while (static_cast<int>(popsAt.size()) < heard.Count("star")) popsAt.push_back(t);
        // At 60 frames a second, frame 9 is 0.15 s, half of the 0.3 s fade. Out-quad gives 1 - 0.5
        // * 0.5 = 0.75 there, where a linear fade would give 0.5.
        if (frame == 9) contentAtHalfFade = victory.canvasGroup->alpha;
        if (victory.canvasGroup->alpha >= 0.999f && contentShownAt < 0) contentShownAt = t;
        if (frame == 0) {
            EXPECT_EQ(victory.canvasGroup->alpha, 0) << "the content fades in from transparent";
            for (auto& star : stars) {
                EXPECT_EQ(star->internalPart->color.a, 0);
                EXPECT_EQ(star->tooltipGroup->alpha, 0);
            }
        }
        for (size_t i = 0; i < 3; ++i) {
            VictoryStar& star = *stars[i];
            StarRecord& r = records[i];
            const float scale = star.outline->transform().localScale().x;
            // The margin above 1 keeps a rounding error at rest from counting as the start of a
            // bounce.
            if (scale > 1.0005f && r.bounceStart < 0) r.bounceStart = t;
            r.peakScale = std::max(r.peakScale, scale);
            r.finalScale = scale;
            const float fill = star.internalPart->color.a;
            r.maxFill = std::max(r.maxFill, fill);
            if (fill >= 0.999f && r.filledAt < 0) r.filledAt = t;
            r.maxTooltip = std::max(r.maxTooltip, star.tooltipGroup->alpha);
        }
    }
    EXPECT_FLOAT_EQ(victory.canvasGroup->alpha, 1);
    EXPECT_NEAR(contentAtHalfFade, 0.75f, 0.03f) << "halfway through an out-quad fade";
    EXPECT_NEAR(contentShownAt, 0.3, kFrame + 1e-4) << "faded in over 0.3 s";
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("star " + std::to_string(i + 1));
        const StarRecord& r = records[i];
        // This also fails for a star that never bounced, whose start is still -1.
        EXPECT_GT(r.bounceStart, i - 1e-4);
        // At its exact start the scale is still 1, so the bounce may first be seen one frame
        // later: for the second star, between 1 s and 1 s plus a frame.
        EXPECT_LE(r.bounceStart, i + kFrame + 1e-4);
        // The frames need not hit the very top of the bounce, hence the tolerance.
        EXPECT_NEAR(r.peakScale, 1.2f, 0.01f);
        EXPECT_FLOAT_EQ(r.finalScale, 1);
        if (row.filled[i]) {
            EXPECT_FLOAT_EQ(r.maxFill, 1);
            EXPECT_NEAR(r.filledAt, i + 0.5, kFrame + 1e-4) << "fills with the bounce, over 0.5 s";
        } else {
            // Exactly 0, as the maximum over all frames: an unearned star may not flash even for
            // one.
            EXPECT_EQ(r.maxFill, 0);
        }
        // The largest alpha over the whole run, so it tells that the caption was fully shown at
        // some time, not that it still is at the end.
        EXPECT_EQ(r.maxTooltip, row.tooltip[i] ? 1.0f : 0.0f);
    }
    // One pop for each earned star, as its bounce starts.
    ASSERT_EQ(popsAt.size(), static_cast<size_t>(row.earned));
    for (size_t i = 0; i < popsAt.size(); ++i) EXPECT_NEAR(popsAt[i], records[i].bounceStart, kFrame + 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Earned, VictoryStars,
                         ::testing::Values(StarRow{2, {true, true, false}, {false, true, false}},
                                           StarRow{0, {false, false, false}, {false, false, false}},
                                           StarRow{3, {true, true, true}, {false, false, true}}),
                         [](const auto& param) { return std::to_string(param.param.earned) + "Stars"; });

TEST(VictoryWindowScreen, CreditsTheRewardAsItOpensAndARestartKeepsIt) {
    Screens s;
    const int before = s.coins();
    // Read from the provider before the window opens, so the expected sum does not come from the
    // window under test.
    const int amount = s.flow.game().Resolve<Reward::ILevelRewardProvider>().Reward()->amount;
    ASSERT_GT(amount, 0);
    VictoryWindow& victory = s.Open<VictoryWindow>();
    // No step lies between the opening and this check, so the reward is credited at once and not
    // at the end of an animation.
    EXPECT_EQ(s.coins(), before + amount);
    EXPECT_EQ(victory.rewardWidget->label->text, "+" + std::to_string(amount));

    s.flow.world.StepSeconds(0.5);
    engine::Scene* old = &s.flow.scene();
    {
        SignalCount<RestartLevelSignal> restarts(s.bus());  // the bus goes with the scene
        s.Click(*victory.restartLevelButton);
        EXPECT_EQ(restarts.count, 1);
    }
    s.flow.StepUntilGameScene(old);
    // Neither taken back nor credited a second time by the reload.
    EXPECT_EQ(s.coins(), before + amount);
}

TEST(VictoryWindowScreen, NextRaisesTheLevelOnce) {
    Screens s;
    VictoryWindow& victory = s.Open<VictoryWindow>();
    s.flow.world.StepSeconds(0.5);
    // Read with the window already open, so the rise by one below comes from the button and not
    // from the opening.
    const int level = s.profile().Level();
    SignalCount<NextLevelSignal> nexts(s.bus());
    s.Click(*victory.nextLevelButton);
    EXPECT_EQ(nexts.count, 1);
    s.Click(*victory.nextLevelButton);  // a double tap, while the next level loads
    EXPECT_EQ(nexts.count, 1);
    EXPECT_EQ(s.profile().Level(), level + 1);
}

TEST(FailWindowScreen, NoThanksIgnoresClicksUntilItHasFadedInThenRestartsOnce) {
    Screens s;
    s.bus().Fire<FailLevelSignal>();
    auto* fail = dynamic_cast<FailWindow*>(s.windows().Top());
    ASSERT_NE(fail, nullptr);
    SignalCount<RestartLevelSignal> restarts(s.bus());
    engine::GameObject& noThanks = fail->noThanksButton->gameObject();
    double elapsed = 0;
    // The window opened between frames: the next frame plays the fade's time 0.
    for (double at : {0.5, 3.0, 3.2}) {
        // A click takes two frames, so the wait is cut by two and the click ends at the named
        // time. For 3.0 this is 3.0 - 0.5 s less two frames.
        s.flow.world.StepSeconds(at - elapsed - 2 * kFrame);
        s.flow.Click(noThanks);
        elapsed = at;
        EXPECT_EQ(restarts.count, 0) << "clicked at " << at << " s";
    }
    // The tap at 3.2 s was still ignored and this one, begun at 3.4 s, must count, so the two
    // close in on the moment when the button becomes clickable.
    s.flow.world.StepSeconds(3.4 - elapsed);
    s.flow.Click(noThanks);
    EXPECT_EQ(restarts.count, 1);
}

namespace {
// One answer to the video offer and how many of each signal it must bring. In either row exactly
// one signal comes, so the player always leaves the fail screen one way.
struct SkipRow {
    bool watched;
    int skips, restarts;
};
class FailSkip : public ::testing::TestWithParam<SkipRow> {};
}  // namespace

TEST_P(FailSkip, AWatchedVideoSkipsAndAnyOtherAnswerRestarts) {
    const SkipRow row = GetParam();
    Screens s;
    // Set before the tap, because the ad service answers with it when the button asks for the
    // video.
    s.flow.ads.rewardedResult = row.watched;
    s.bus().Fire<FailLevelSignal>();
    auto* fail = dynamic_cast<FailWindow*>(s.windows().Top());
    ASSERT_NE(fail, nullptr);
    s.flow.world.StepSeconds(0.5);
    SignalCount<SkipLevelSignal> skips(s.bus());
    SignalCount<RestartLevelSignal> restarts(s.bus());
    s.Click(*fail->skipLevelButton);
    // One video is asked for in both rows; only its result decides between skip and restart.
    EXPECT_EQ(s.flow.ads.rewarded, std::vector<std::string>{"restart_level"});
    EXPECT_EQ(skips.count, row.skips);
    EXPECT_EQ(restarts.count, row.restarts);
}

INSTANTIATE_TEST_SUITE_P(Answers, FailSkip, ::testing::Values(SkipRow{false, 0, 1}, SkipRow{true, 1, 0}),
                         [](const auto& param) {
                             return std::string(param.param.watched ? "Watched" : "NoVideo");
                         });

// A hidden screen ignores taps where its buttons were and presses made on the buttons
// themselves (as a key or a gamepad would make them).
TEST(HiddenScreens, VictoryAndFailIgnoreTheirButtons) {
    for (bool victoryScreen : {true, false}) {
        SCOPED_TRACE(victoryScreen ? "victory" : "fail");
        Screens s;
        std::vector<engine::ui::Button*> buttons;
        if (victoryScreen) {
            VictoryWindow& w = s.Open<VictoryWindow>();
            buttons = {w.nextLevelButton.Get(), w.restartLevelButton.Get()};
        } else {
            FailWindow& w = s.Open<FailWindow>();
            buttons = {w.skipLevelButton.Get()};
        }
        // Longer than the 3.4 s after which the test above finds the no-thanks button clickable,
        // so its late fade cannot be the reason why a tap does nothing.
        s.flow.world.StepSeconds(4);  // the no-thanks button is clickable by now
        s.windows().HideTopWindow().Forget();
        ASSERT_NE(dynamic_cast<GameWindow*>(s.windows().Top()), nullptr);
        SignalCount<NextLevelSignal> nexts(s.bus());
        SignalCount<RestartLevelSignal> restarts(s.bus());
        SignalCount<SkipLevelSignal> skips(s.bus());
        for (engine::ui::Button* b : buttons) {
            // Two different ways in: the tap goes through the screen position and can be stopped
            // by the window being hidden, while the direct call skips that, so the window itself
            // must not answer.
            s.Click(*b);
            b->Click();  // as a key or a gamepad presses it
        }
        if (!victoryScreen) {
            auto& noThanks = *s.flow.scene().FindObjectOfType<FailWindow>(true)->noThanksButton;
            EXPECT_FALSE(noThanks.IsShowed());
            s.flow.Click(noThanks.gameObject());
            // A tap alone could miss the button; an empty listener list shows that a direct press
            // would reach nobody either.
            EXPECT_TRUE(noThanks.OnClick.Empty()) << "the hidden screen no longer listens to it";
        }
        // Counts cannot be negative, so a sum of 0 means that no signal of the three came.
        EXPECT_EQ(nexts.count + restarts.count + skips.count, 0);
        EXPECT_TRUE(s.flow.ads.rewarded.empty());
    }
}

// The level number shows until the first drag; then it fades out and the time bar and the
// counter fade in, each over 0.4 s.
TEST(GameWindowScreen, TheStartFadesTheLevelLabelOutAndTheProgressAndCounterIn) {
    Screens s;
    auto* window = dynamic_cast<GameWindow*>(s.windows().Top());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->levelLabelGroup && window->levelProgressGroup && window->necessaryObjectsGroup);
    engine::ui::CanvasGroup* groups[] = {window->levelLabelGroup.Get(), window->levelProgressGroup.Get(),
                                         window->necessaryObjectsGroup.Get()};
    // The alpha each group must end at, in the order of groups: the label goes to 0, the progress
    // and the counter to 1.
    const float ends[] = {0, 1, 1};
    s.flow.world.StepSeconds(0.5);
    EXPECT_EQ(groups[0]->alpha, 1);
    EXPECT_EQ(groups[1]->alpha, 0);
    EXPECT_EQ(groups[2]->alpha, 0);

    s.flow.Drag();  // its second frame, the first move, starts the level
    double endedAt[3] = {-1, -1, -1};
    bool halfway[3] = {};
    // Samples before it steps, so frame 0 is the state the drag left behind. The 0.6 s run past
    // the 0.4 s fade.
    for (int frame = 0; frame * kFrame < 0.6; ++frame) {
        for (int i = 0; i < 3; ++i) {
            const float a = groups[i]->alpha;
            // A cut would jump from one end to the other, and no sample would lie between 0.2 and
            // 0.8.
            if (a > 0.2f && a < 0.8f) halfway[i] = true;
            if (std::abs(a - ends[i]) < 1e-3f && endedAt[i] < 0) endedAt[i] = frame * kFrame;
        }
        s.flow.world.Step();
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(groups[i]->gameObject().name());
        EXPECT_TRUE(halfway[i]) << "a fade, not a cut";
        // The fade began in the drag's second frame, two frames before the first sample.
        EXPECT_NEAR(endedAt[i], 0.4 - 2 * kFrame, kFrame + 1e-4);
    }
}

// The default and video buttons alone, built by hand: each logs the skin it gives.
TEST(SkinWindowScreen, TheButtonsLogTheSkinChosenTheVipOneOnlyForAWatchedVideo) {
    Screens s;
    engine::GameObject& object = engine::GameObject::Create("SkinWindow");
    auto& window = object.AddComponent<UI::Windows::SkinWindow>();
    auto& defaultSkin = engine::GameObject::Create("Default").AddComponent<engine::ui::Button>();
    auto& vipSkin = engine::GameObject::Create("Vip").AddComponent<engine::ui::Button>();
    window.defaultSkinButton = engine::Ref<engine::ui::Button>(&defaultSkin);
    window.vipSkinButton = engine::Ref<engine::ui::Button>(&vipSkin);
    // The window was added to a bare object and not made from a prefab by the container, so its
    // services are handed to it here.
    window.Construct(s.windows(), s.flow.game().Resolve<UI::Components::UiCamera>(),
                     s.flow.game().Resolve<com::velmoor::ads::Runtime::Services::IAdsService>(),
                     s.flow.app().Resolve<Game::Skins::HeroSkinService>(), s.profile(),
                     s.flow.game().Resolve<GameInput::IInputService>());
    // The new window gets its first frame only now, after its buttons and services are set, so it
    // finds them all in place when it starts.
    s.flow.world.Step();

    struct Case {
        const char* name;
        engine::ui::Button& button;
        bool watched;
        std::string logged;
        // A running total and not a count for the case alone, as the three cases share one game:
        // 0, then 1, then 2. The order of the cases therefore matters.
        size_t videos;
    };
    const Case cases[] = {
        {"default", defaultSkin, true, "default skin add", 0},
        {"vip, video watched", vipSkin, true, "vip and default skin add", 1},
        {"vip, no video", vipSkin, false, "default skin add", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The default button's case has a watched video ready as well, which shows that this
        // button does not ask for one.
        s.flow.ads.rewardedResult = c.watched;
        // Made anew for each case, so it holds only what this press logs.
        engine::LogCapture log;
        c.button.Click();
        std::vector<std::string> lines;
        // Only lines of the Info level are compared, so a warning or another kind of line does not
        // upset the check.
        for (const engine::LogLine& line : log.Lines())
            if (line.level == engine::LogLevel::Info) lines.push_back(line.text);
        EXPECT_EQ(lines, std::vector<std::string>{c.logged});
        EXPECT_EQ(s.flow.ads.rewarded.size(), c.videos);
    }
    EXPECT_EQ(s.flow.ads.rewarded, (std::vector<std::string>{"restart_level", "restart_level"}));
}
