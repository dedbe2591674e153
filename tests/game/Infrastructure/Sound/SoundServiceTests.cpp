/*
 * Runs the sound service against a headless engine world with the real application context, and
 * checks both what the service reports and what the audio system's mixer then holds. A restart is
 * played out by destroying one world and building another on the same data folder, so a setting
 * passes only if it went through the save files. Music fades run on world time, so the tests step
 * the world by the service's own durations before they read a gain or look for the music. The
 * audio system and the context are reached through global accessors, so a world must exist before
 * either is used.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/di/Context.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Button.h"
#include "game/Infrastructure/Sound/ISoundService.h"
#include "game/Infrastructure/Sound/SoundService.h"
#include "game/Infrastructure/Sound/Sounds.h"
#include "game/Infrastructure/UserProfile/ExtendedUserProfile.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/PlayerData.h"
#include "tests/packages/savesystem/SaveTestSupport.h"
#include "tests/support/HeardSounds.h"
#include "tests/support/PressKey.h"

using engine::audio::AudioSystem;
using engine::testing::HeadlessWorld;
using Infrastructure::Sound::ISoundService;
using Infrastructure::Sound::SoundService;
namespace Sounds = Infrastructure::Sound::Sounds;
namespace fs = std::filesystem;

namespace {

// The real application context, on a data folder that outlives the world when asked to.
struct App {
    HeadlessWorld world;
    // The world is a member, so it is fully built before the body builds the context on top of it.
    explicit App(const fs::path& dataDir = {}) : world(Settings(dataDir)) {
        engine::di::ContextModule::Get().BuildApplicationContext();
    }
    // Static because the constructor calls it before the world exists, and because the old-save
    // test needs the same settings for a world without this context.
    static engine::EngineSettings Settings(const fs::path& dataDir) {
        engine::EngineSettings s;
        s.dataPath = dataDir;
        return s;
    }
    // Resolved anew on each call, so after a restart it reaches the service of the current context
    // and not one from the world before.
    ISoundService& Sound() {
        return engine::di::ContextModule::Get().application().container().Resolve<ISoundService>();
    }
    void PressKey(const std::string& key) { keytest::PressKey(world, key); }
};

TEST(SoundService, EveryGameSoundLoadsFromItsCommittedFile) {
    App app;
    auto& audio = AudioSystem::Get();
    for (std::string_view name :
         {Sounds::kCaptureTick, Sounds::kPickUp, Sounds::kDrop, Sounds::kDelivery, Sounds::kVictory,
          Sounds::kStar, Sounds::kClick, Sounds::kPowerUp, Sounds::kVase, Sounds::kDoor}) {
        auto id = audio.Find(name);
        // Fatal on a missing clip, since the next line dereferences the id.
        ASSERT_TRUE(id) << name;
        EXPECT_GT(audio.Volume(*id), 0) << name;
    }
    EXPECT_EQ(app.world.log().Count(engine::LogLevel::Warning), 0u);
    EXPECT_TRUE(app.Sound().IsSoundOn());  // a new profile has sound
    EXPECT_FALSE(audio.muted());
}

TEST(SoundService, TheMKeyMutesAndTheSettingHoldsAfterARestart) {
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("lanternfall-sound-setting-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        App app(dir);
        std::vector<bool> changes;
        {
            engine::Lifetime listening;
            app.Sound().OnSoundChange.Subscribe(listening.Token(), [&](bool on) { changes.push_back(on); });
            app.PressKey("m");
            EXPECT_FALSE(app.Sound().IsSoundOn());
            EXPECT_TRUE(AudioSystem::Get().muted());
            app.Sound().SetSoundOn(false);  // no change, no event
        }
        // Two requests for silence gave one event: the key press reported false, and the repeated
        // SetSoundOn(false) added nothing.
        EXPECT_EQ(changes, (std::vector<bool>{false}));
        soundtest::HeardSounds heard;
        app.Sound().Play(Sounds::kClick);
        EXPECT_TRUE(heard.names.empty());
    }  // quitting saves the profile
    {
        App app(dir);
        EXPECT_FALSE(app.Sound().IsSoundOn());
        EXPECT_TRUE(AudioSystem::Get().muted());
        app.PressKey("m");
        EXPECT_TRUE(app.Sound().IsSoundOn());
    }
    App app(dir);
    EXPECT_TRUE(app.Sound().IsSoundOn());
    EXPECT_FALSE(AudioSystem::Get().muted());
    fs::remove_all(dir);
}

TEST(SoundService, EveryUiButtonClicksWhenItIsClickedAndOnlyThen) {
    App app;
    app.world.LoadScene("Buttons", [](engine::Scene&) {});
    auto& button = engine::GameObject::Create("Button").AddComponent<engine::ui::Button>();
    // Recording starts just before the first click. Of the three attempts that follow, only the
    // click on the interactable button leaves a name; the disabled button and the unknown sound
    // leave none.
    soundtest::HeardSounds heard;
    button.Click();
    button.SetInteractable(false);
    button.Click();
    app.Sound().Play("no-such-sound");
    EXPECT_EQ(heard.names, (std::vector<std::string>{"click"}));
}

}  // namespace

namespace {

// A data folder of its own that outlives the worlds of one test.
struct DataDir {
    fs::path path = fs::temp_directory_path() / ("lanternfall-sound-settings-" + std::to_string(::getpid()));
    DataDir() { fs::remove_all(path); }
    ~DataDir() { fs::remove_all(path); }
};
const engine::audio::Mixer& Mixer() {
    return AudioSystem::Get().mixer();
}
bool MusicPlays() {
    // The first operand matters: if nothing plays and the music clip isn't found either, two empty
    // results would compare equal and count as playing.
    return AudioSystem::Get().Music() &&
           AudioSystem::Get().Music() == AudioSystem::Get().Find(Sounds::kMusic);
}
void SaveNow() {
    engine::di::ContextModule::Get()
        .application()
        .container()
        .Resolve<com::velmoor::savesystem::Runtime::Base::DataContainer>()
        .Save();
}

// The player's sound settings: saved in their own record, taken over from an older save's
// sound switch, and heard at once (the mixer's voices, headless).
TEST(SoundSettings, EachChangeIsHeardAtOnceAndAllHoldAfterARestart) {
    // Declared before any App, so it is destroyed last and the folder is removed only after the
    // final world has gone.
    DataDir dir;
    {
        App app(dir.path);
        app.world.StepSeconds(SoundService::kStartSeconds);
        ASSERT_TRUE(MusicPlays()) << "music from the start";
        EXPECT_FLOAT_EQ(Mixer().MusicGain(), SoundService::kMusicLevel);
        EXPECT_FLOAT_EQ(Mixer().effectsVolume, 1);

        app.Sound().SetEffectsVolume(0.3f);
        EXPECT_FLOAT_EQ(Mixer().effectsVolume, 0.3f);
        app.Sound().SetMusicVolume(0.6f);
        // The target moves at once, while the audible gain gets there over kChangeSeconds. The
        // extra 0.05 s in the step below carries the clock past the end of the fade.
        EXPECT_FLOAT_EQ(Mixer().MusicTargetGain(), SoundService::kMusicLevel * 0.6f);
        app.world.StepSeconds(SoundService::kChangeSeconds + 0.05);
        EXPECT_FLOAT_EQ(Mixer().MusicGain(), SoundService::kMusicLevel * 0.6f);

        app.Sound().SetMusicOn(false);
        app.world.StepSeconds(SoundService::kStopSeconds + 0.05);
        EXPECT_EQ(Mixer().MusicClip(), nullptr) << "the music stops with its switch";
        EXPECT_FALSE(AudioSystem::Get().muted()) << "the effects go on";

        app.Sound().SetEffectsOn(false);
        EXPECT_TRUE(AudioSystem::Get().muted());
        EXPECT_FALSE(app.Sound().IsSoundOn());
        // Leaves effects on and music off, with volumes 0.3 and 0.6, so a record that mixed up the
        // two channels would show after the restart.
        app.Sound().SetEffectsOn(true);
        SaveNow();
    }
    App app(dir.path);
    EXPECT_TRUE(app.Sound().AreEffectsOn());
    EXPECT_FLOAT_EQ(app.Sound().EffectsVolume(), 0.3f);
    EXPECT_FALSE(app.Sound().IsMusicOn());
    EXPECT_FLOAT_EQ(app.Sound().MusicVolume(), 0.6f);
    EXPECT_FLOAT_EQ(Mixer().effectsVolume, 0.3f) << "applied at start";
    // Waits as long as music needs to start, so that its absence means the switch held and not
    // that it was too early to tell.
    app.world.StepSeconds(SoundService::kStartSeconds);
    EXPECT_FALSE(MusicPlays());

    app.Sound().SetMusicOn(true);
    app.world.StepSeconds(SoundService::kStartSeconds + 0.05);
    EXPECT_TRUE(MusicPlays());
    EXPECT_FLOAT_EQ(Mixer().MusicGain(), SoundService::kMusicLevel * 0.6f);
    // The music switch stays untouched here; volume zero alone must end the voice.
    app.Sound().SetMusicVolume(0);
    app.world.StepSeconds(SoundService::kStopSeconds + 0.05);
    EXPECT_FALSE(MusicPlays()) << "no voice is kept for silent music";
}

TEST(SoundSettings, TheQuickSwitchAndMSetEffectsAndMusicTogether) {
    DataDir dir;
    App app(dir.path);
    app.Sound().SetMusicOn(false);
    EXPECT_TRUE(app.Sound().IsSoundOn()) << "on while the effects play";
    // Effects alone make the sound count as on, so this toggle turns both off. The next one turns
    // both on, including the music that had been off: the earlier mix isn't restored.
    app.Sound().ToggleSound();
    EXPECT_FALSE(app.Sound().AreEffectsOn());
    EXPECT_FALSE(app.Sound().IsMusicOn());
    app.Sound().ToggleSound();
    EXPECT_TRUE(app.Sound().AreEffectsOn());
    EXPECT_TRUE(app.Sound().IsMusicOn());
    app.world.StepSeconds(SoundService::kStartSeconds);
    EXPECT_TRUE(MusicPlays());
}

// A save from before the settings had their record: the profile's sound switch, or none.
struct OldSave {
    const char* name;
    // Empty means the field is never written to the save, which differs from a stored false.
    std::optional<bool> soundOn;
    bool heard;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of OldSave.
void PrintTo(const OldSave& c, std::ostream* os) {
    *os << c.name;
}
class SoundSettingsFromAnOldSave : public ::testing::TestWithParam<OldSave> {};

TEST_P(SoundSettingsFromAnOldSave, KeepItsSoundSwitchForEffectsAndMusic) {
    const OldSave& c = GetParam();
    DataDir dir;
    {
        // A bare world without the application context, so that no sound service runs and the save
        // holds just what is put in here.
        HeadlessWorld world(App::Settings(dir.path));
        com::velmoor::savesystem::Runtime::Base::DataContainer container;
        auto& player = container.Get<com::velmoor::userprofile::PlayerData>();
        player.SetPlayerLevel(3);
        if (c.soundOn) player.BooleanFields().AddField("soundOn", *c.soundOn);
        ASSERT_TRUE(container.Save());
    }
    // The takeover is tested only if the settings have no record yet.
    ASSERT_FALSE(fs::exists(dir.path / "Saves" / "GameSettings.sav"));
    {
        App app(dir.path);
        EXPECT_EQ(app.Sound().AreEffectsOn(), c.heard);
        EXPECT_EQ(app.Sound().IsMusicOn(), c.heard);
        EXPECT_EQ(AudioSystem::Get().muted(), !c.heard);
        app.world.StepSeconds(SoundService::kStartSeconds);
        EXPECT_EQ(MusicPlays(), c.heard);
        EXPECT_EQ(app.world.log().Count(engine::LogLevel::Error), 0u);
        SaveNow();
    }
    // Taken over once: the settings' own record says it from now on.
    const std::string settings = savetest::ReadText(dir.path / "Saves" / "GameSettings.sav");
    // Matches the saved text exactly, including the one space after the colon: SoundOff looks for
    // "musicOn": false, the other two cases for true.
    EXPECT_NE(settings.find(std::string("\"musicOn\": ") + (c.heard ? "true" : "false")), std::string::npos)
        << settings;
}

// A save without the switch counts as sound on. The case names become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, SoundSettingsFromAnOldSave,
                         ::testing::Values(OldSave{"SoundOff", false, false}, OldSave{"SoundOn", true, true},
                                           OldSave{"NoSwitch", std::nullopt, true}),
                         [](const ::testing::TestParamInfo<OldSave>& param) { return param.param.name; });

}  // namespace
