#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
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
#include "game/Infrastructure/Sound/Sounds.h"
#include "game/Infrastructure/UserProfile/ExtendedUserProfile.h"
#include "tests/support/HeardSounds.h"
#include "tests/support/PressKey.h"

using engine::audio::AudioSystem;
using engine::testing::HeadlessWorld;
using Infrastructure::Sound::ISoundService;
namespace Sounds = Infrastructure::Sound::Sounds;
namespace fs = std::filesystem;

namespace {

// The real application context, on a data folder that outlives the world when asked to.
struct App {
    HeadlessWorld world;
    explicit App(const fs::path& dataDir = {}) : world(Settings(dataDir)) {
        engine::di::ContextModule::Get().BuildApplicationContext();
    }
    static engine::EngineSettings Settings(const fs::path& dataDir) {
        engine::EngineSettings s;
        s.dataPath = dataDir;
        return s;
    }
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
        ASSERT_TRUE(id) << name;
        EXPECT_GT(audio.Volume(*id), 0) << name;
    }
    EXPECT_EQ(app.world.log().Count(engine::LogLevel::Warning), 0u);
    EXPECT_TRUE(app.Sound().IsSoundOn());  // a new profile has sound
    EXPECT_FALSE(audio.muted());
}

TEST(SoundService, TheMKeyMutesAndTheSettingHoldsAfterARestart) {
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
    soundtest::HeardSounds heard;
    button.Click();
    button.SetInteractable(false);
    button.Click();
    app.Sound().Play("no-such-sound");
    EXPECT_EQ(heard.names, (std::vector<std::string>{"click"}));
}

}  // namespace
