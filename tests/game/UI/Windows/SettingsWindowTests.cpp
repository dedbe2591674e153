// The settings window of the real game, reached from the pause screen and pressed by taps
// at its buttons: the sound rows, the language, Back, and the progress reset behind its
// question.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/BoundedFile.h"
#include "engine/core/Time.h"
#include "game/Game/Levels/Progress/PlayedLevels.h"
#include "game/Game/Services/IPauseService.h"
#include "game/Infrastructure/Localization/ILocalizationService.h"
#include "game/Infrastructure/Sound/ISoundService.h"
#include "game/Infrastructure/UserProfile/HeroSkinsData.h"
#include "game/UI/Windows/GameWindow.h"
#include "game/UI/Windows/PauseWindow.h"
#include "game/UI/Windows/SettingsWindow.h"
#include "packages/ads/Runtime/Ads/Analytics/ILevelAnalyticsDataProvider.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/UserProfile.h"
#include "packages/windows/Runtime/Windows/WindowService.h"
#include "tests/game/FlowTestWorld.h"
#include "tests/packages/savesystem/SaveTestSupport.h"

using com::velmoor::userprofile::UserProfile;
using com::velmoor::windows::Runtime::Windows::WindowService;
using UI::Components::SoundSettingRow;
using UI::Windows::PauseWindow;
using UI::Windows::SettingsWindow;
namespace fs = std::filesystem;

namespace {

// Starts the game and gives each test typed access to its services. The accessors resolve on each
// call instead of keeping references, so a test can go on using them after the scene has been
// replaced. Windows come from the game container, while the profile, language, skins, played
// levels and sound come from the app container.
struct Settings {
    flowtest::FlowWorld flow;
    // language "": the saves and the locale choose it, as at a player's start.
    explicit Settings(const fs::path& dataDir = {}, const std::string& language = "en")
        : flow(dataDir, language) {
        // Booting belongs to construction, so whatever the start should read must already be in
        // dataDir. A test that needs a second start builds another Settings on the same directory.
        flow.Boot();
    }

    WindowService& windows() { return flow.game().Resolve<WindowService>(); }
    UserProfile& profile() { return flow.app().Resolve<UserProfile>(); }
    Infrastructure::Localization::ILocalizationService& language() {
        return flow.app().Resolve<Infrastructure::Localization::ILocalizationService>();
    }
    Infrastructure::UserProfile::HeroSkinsData& skins() {
        return flow.app()
            .Resolve<com::velmoor::savesystem::Runtime::Base::DataContainer>()
            .Get<Infrastructure::UserProfile::HeroSkinsData>();
    }
    Game::Levels::Progress::PlayedLevels& played() {
        return flow.app()
            .Resolve<com::velmoor::savesystem::Runtime::Base::DataContainer>()
            .Get<Game::Levels::Progress::PlayedLevels>();
    }
    Infrastructure::Sound::ISoundService& sound() {
        return flow.app().Resolve<Infrastructure::Sound::ISoundService>();
    }
    // Goes through the flow's tap on the game object, unlike button.Click(), which calls the
    // button directly. Tests use the tap where a cover may be in the way, and the direct call to
    // reach the buttons of a hidden window.
    void Click(engine::ui::Button& button) { flow.Click(button.gameObject()); }
    // What a label under root shows, found by the English it was written with.
    static std::string Shown(const engine::GameObject& root, const std::string& english) {
        // Matches on text, the English source, and returns ShownText, what the player reads. The
        // key therefore stays the same in any language: with German chosen, "Back" still finds the
        // label and gives "Zurück". The first match wins.
        for (auto* text : root.GetComponentsInChildren<engine::ui::Text>())
            if (text->text == english) return text->ShownText();
        // A missing label comes back as a readable message, so a failed comparison prints which
        // one was not found.
        return "(no label \"" + english + "\")";
    }
    // Pause from the HUD, then Settings: the way a player gets there.
    SettingsWindow& Open() {
        // The HUD must be the top window here, with the level already started. That is why tests
        // call Drag and step half a second before Open.
        auto* game = dynamic_cast<UI::Windows::GameWindow*>(windows().Top());
        EXPECT_NE(game, nullptr);
        flow.Click(game->pauseButton->gameObject());
        auto* pause = dynamic_cast<PauseWindow*>(windows().Top());
        EXPECT_NE(pause, nullptr);
        Click(*pause->settingsButton);
        auto* settings = dynamic_cast<SettingsWindow*>(windows().Top());
        EXPECT_NE(settings, nullptr);
        return *settings;
    }
};

TEST(SettingsWindowScreen, TheRowsSetAndShowEachSettingAndBackReturnsToThePause) {
    Settings s;
    s.flow.Drag();  // the pause button shows once the level has started
    s.flow.world.StepSeconds(0.5);
    SettingsWindow& window = s.Open();
    SoundSettingRow& effects = *window.effectsRow;
    SoundSettingRow& music = *window.musicRow;
    EXPECT_EQ(effects.toggleLabel->text, SoundSettingRow::kOnText.str());
    EXPECT_EQ(music.valueLabel->text, "100%");
    EXPECT_FALSE(music.upButton->interactable) << "no step past full";

    s.Click(*effects.toggleButton);
    EXPECT_FALSE(s.sound().AreEffectsOn());
    EXPECT_EQ(effects.toggleLabel->text, SoundSettingRow::kOffText.str());
    // One tap moves the volume by a tenth: three taps down take 100% to 70%, and the tap up below
    // gives 80%. The float comparison allows for rounding in repeated steps.
    for (int i = 0; i < 3; ++i) s.Click(*music.downButton);
    EXPECT_FLOAT_EQ(s.sound().MusicVolume(), 0.7f);
    EXPECT_EQ(music.valueLabel->text, "70%");
    s.Click(*music.upButton);
    EXPECT_FLOAT_EQ(s.sound().MusicVolume(), 0.8f);
    s.Click(*music.toggleButton);
    EXPECT_FALSE(s.sound().IsMusicOn());
    // Effects and music are both off by now, each from its own tap, so one call turns both on. No
    // row is tapped and no frame is stepped before the labels are read, so they have to follow the
    // sound service itself.
    s.sound().ToggleSound();  // the M key, while the window is open
    EXPECT_EQ(effects.toggleLabel->text, SoundSettingRow::kOnText.str());
    EXPECT_EQ(music.toggleLabel->text, SoundSettingRow::kOnText.str());

    s.Click(*window.backButton);
    auto* pause = dynamic_cast<PauseWindow*>(s.windows().Top());
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(s.flow.game().Resolve<Game::Services::IPauseService>().IsPause()) << "still paused";
    // Hidden, the window's buttons do nothing.
    window.musicRow->toggleButton->Click();
    // Called directly because the window is no longer on screen to be tapped. Music was left on,
    // so a live toggle would have switched it off, and a live Back would have taken the pause
    // window off the top.
    window.backButton->Click();
    EXPECT_TRUE(s.sound().IsMusicOn());
    EXPECT_EQ(s.windows().Top(), pause);
}

TEST(SettingsWindowScreen, ResetAsksFirstThenClearsProgressKeepsSettingsAndStartsTheFirstLevel) {
    // The process id keeps test processes running side by side out of each other's saves. Clearing
    // the directory first drops what an earlier run with the same id may have left.
    const auto dir = fs::temp_directory_path() / ("lanternfall-settings-reset-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        Settings s(dir, "");
        // Everything set up here differs from a fresh start: 120 coins, level 2 after two raises,
        // one recorded win, an owned and chosen skin, volume 0.4, German. The checks after the
        // reset can then tell a cleared value from a kept one.
        s.profile().TryUpdateWallet("Coins", 120);
        s.profile().UpPlayerLevel();
        s.profile().UpPlayerLevel();
        s.played().RecordWin(1, "Level_1", 3);
        s.skins().Own("ember");
        s.skins().SetChosenSkin("ember");
        s.sound().SetMusicVolume(0.4f);
        s.language().SetLanguage("de");
        s.flow.Drag();
        s.flow.world.StepSeconds(0.5);
        SettingsWindow& window = s.Open();

        s.Click(*window.resetButton);
        ASSERT_TRUE(window.IsAskingToReset());
        s.Click(*window.cancelResetButton);
        EXPECT_FALSE(window.IsAskingToReset());
        EXPECT_EQ(s.profile().GetCurrencyCount("Coins"), 120) << "cancel resets nothing";
        // The question covers the rows: a tap there is the shade's.
        s.Click(*window.resetButton);
        // This has to be a tap at the button's place, since the point is which object receives it
        // while the question is open.
        s.Click(*window.musicRow->toggleButton);
        EXPECT_TRUE(s.sound().IsMusicOn());

        // Taken before the tap, because confirming replaces the scene and StepUntilGameScene needs
        // the old one to recognise the new.
        engine::Scene* old = &s.flow.scene();
        s.Click(*window.confirmResetButton);
        // These checks come before the wait for the new scene: progress must be gone once the tap
        // is handled, not when the next level loads.
        EXPECT_EQ(s.profile().GetCurrencyCount("Coins"), 0);
        EXPECT_EQ(s.profile().Level(), 0);
        EXPECT_TRUE(s.played().Levels().empty()) << "the best stars go too";
        EXPECT_FALSE(s.skins().Owns("ember")) << "and the skins bought with the coins";
        EXPECT_EQ(s.skins().ChosenSkin(), "");
        s.flow.StepUntilGameScene(old);
        auto& level =
            s.flow.app().Resolve<com::velmoor::ads::Runtime::Ads::Analytics::ILevelAnalyticsDataProvider>();
        EXPECT_EQ(level.LoadedLevelNumber(), 0) << "the first place of the level order";
        EXPECT_FALSE(level.RandomLevel());
        // The reset was confirmed from inside a pause. The time scale is global to the engine, so
        // a stopped one would carry over into the new level unless the pause is ended.
        EXPECT_FALSE(s.flow.game().Resolve<Game::Services::IPauseService>().IsPause());
        EXPECT_EQ(engine::Time::timeScale(), 1) << "the first level does not start stopped";
        EXPECT_FLOAT_EQ(s.sound().MusicVolume(), 0.4f);
        // Compare the levels screen, where starting a replay shows one "play_level" interstitial.
        EXPECT_TRUE(s.flow.ads.interstitials.empty()) << "no ad for a fresh start";
        // On disk at once, before any focus loss.
        EXPECT_EQ(savetest::ReadText(dir / "Saves" / "PlayerData.sav"),
                  savetest::Golden("PlayerData.new.sav"));
    }
    // A second start over the same directory, after the first game has been destroyed, so these
    // values come from the saves and not from memory.
    Settings s(dir, "");
    EXPECT_EQ(s.language().CurrentLanguage(), "de") << "the language is a setting too";
    EXPECT_TRUE(s.played().Levels().empty());
    EXPECT_EQ(s.profile().GetCurrencyCount("Coins"), 0);
    EXPECT_EQ(s.profile().Level(), 0);
    EXPECT_FLOAT_EQ(s.sound().MusicVolume(), 0.4f);
    fs::remove_all(dir);
}

TEST(SettingsWindowScreen, TheLanguageButtonCyclesTheLanguagesAndEveryTextFollowsAtOnce) {
    Settings s;
    s.flow.Drag();
    s.flow.world.StepSeconds(0.5);
    SettingsWindow& window = s.Open();
    const engine::GameObject& root = window.gameObject();
    EXPECT_EQ(window.languageLabel->ShownText(), "English");
    EXPECT_EQ(Settings::Shown(root, "Back"), "Back");

    struct Step {
        const char* code;
        const char* name;
        const char* back;
        const char* row;
    };
    // The steps follow the button's order from English: es, de, then round to en. The third tap
    // proves the wrap, and leaves English for the checks after the loop.
    for (const Step& step :
         {Step{"es", "Espa\u00f1ol", "Volver", "Idioma"}, Step{"de", "Deutsch", "Zur\u00fcck", "Sprache"},
          Step{"en", "English", "Back", "Language"}}) {
        SCOPED_TRACE(step.code);
        s.Click(*window.languageButton);
        EXPECT_EQ(s.language().CurrentLanguage(), step.code);
        EXPECT_EQ(window.languageLabel->ShownText(), step.name);
        EXPECT_EQ(Settings::Shown(root, "Back"), step.back);
        EXPECT_EQ(Settings::Shown(root, "Language"), step.row);
        EXPECT_EQ(s.windows().Top(), &window) << "the window stays open";
    }

    // Changed while the window is away, the language shows when it opens again.
    s.Click(*window.backButton);
    auto* pause = dynamic_cast<PauseWindow*>(s.windows().Top());
    ASSERT_NE(pause, nullptr);
    // English is current here, so a button that still worked would have moved on to "es".
    window.languageButton->Click();
    EXPECT_EQ(s.language().CurrentLanguage(), "en") << "a hidden window's button does nothing";
    s.language().SetLanguage("de");
    s.Click(*pause->settingsButton);
    // The same window object is shown again, which keeps root and window valid for the lookups
    // below.
    ASSERT_EQ(s.windows().Top(), &window);
    EXPECT_EQ(window.languageLabel->ShownText(), "Deutsch");
    EXPECT_EQ(Settings::Shown(root, "Back"), "Zur\u00fcck");
}

// The pseudo-locale rewrites every text it is given: a name it left alone was never
// looked up in a table.
TEST(SettingsWindowScreen, TheLanguagesNameIsNeverTranslated) {
    Settings s({}, "pseudo");
    s.flow.Drag();
    s.flow.world.StepSeconds(0.5);
    SettingsWindow& window = s.Open();
    EXPECT_EQ(window.languageLabel->ShownText(), "pseudo");
    // The counterpart to the name check: an ordinary label is rewritten under this locale, so the
    // unchanged name means something.
    EXPECT_NE(Settings::Shown(window.gameObject(), "Back"), "Back");
    s.Click(*window.languageButton);
    EXPECT_EQ(s.language().CurrentLanguage(), "en") << "from outside the list, the first language";
    EXPECT_EQ(window.languageLabel->ShownText(), "English");
}

TEST(SettingsWindowScreen, TheChosenLanguageIsSavedAndTheNextStartSpeaksIt) {
    const auto dir =
        fs::temp_directory_path() / ("lanternfall-settings-language-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Declared outside the block to outlive the first game and be compared with the second.
    std::string chosen, name;
    {
        Settings s(dir, "");  // whatever the locale starts with, two taps move away from it
        const std::string first(s.language().CurrentLanguage());
        s.flow.Drag();
        s.flow.world.StepSeconds(0.5);
        SettingsWindow& window = s.Open();
        s.Click(*window.languageButton);
        s.Click(*window.languageButton);
        chosen = s.language().CurrentLanguage();
        name = window.languageLabel->ShownText();
        // If the choice equalled the starting language, the second start could show it without any
        // save. With three languages in the cycle, two taps cannot come back to the first: en goes
        // to es, then de.
        ASSERT_NE(chosen, first);
        s.flow.world.engine().QueueFocusChange(false);  // the game saves
        // The focus change is queued, so it takes a step to be handled. The file is read while
        // this game is still alive, so its shutdown cannot be what wrote it.
        s.flow.world.Step();
        const std::string saved = engine::ReadBoundedFile(dir / "Saves/LanguageSettings.sav", 1 << 16);
        // Looks for the whole key and value, such as "language": "de", because two letters alone
        // could turn up elsewhere in the file. The match depends on the single space after the
        // colon.
        EXPECT_NE(saved.find("\"language\": \"" + chosen + "\""), std::string::npos) << saved;
    }
    Settings s(dir, "");
    EXPECT_EQ(s.language().CurrentLanguage(), chosen);
    s.flow.Drag();
    s.flow.world.StepSeconds(0.5);
    // The label must agree with the service: the name read in the first run has to appear again
    // without a tap on the language button.
    EXPECT_EQ(s.Open().languageLabel->ShownText(), name);
    fs::remove_all(dir);
}

}  // namespace
