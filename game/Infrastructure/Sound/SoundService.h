#pragma once
#include <string_view>

#include "engine/core/Event.h"
#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "game/Infrastructure/Settings/GameSettings.h"
#include "game/Infrastructure/Sound/ISoundService.h"
#include "game/Infrastructure/Sound/Sounds.h"
#include "game/Infrastructure/UserProfile/ExtendedUserProfile.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"

namespace engine::ui {
class Button;
}

namespace Infrastructure::Sound {

// The application's sound: loads every game sound at start, plays the music from the
// loading screen on (one tune for the whole run, so a new level does not start it over),
// lowers it under the victory fanfare, follows the player's settings, clicks for every UI
// button, and turns sound on or off with the M key.
class SoundService : public ISoundService,
                     public engine::di::IInitializable,
                     public engine::di::ITickable,
                     public engine::di::IDisposable {
public:
    // The desktop key that flips the sound (a lower-case SDL key name).
    static constexpr std::string_view kToggleKey = "m";
    // The music's gain at full music volume: it sits under the effects.
    static constexpr float kMusicLevel = 0.45f;
    // Under the fanfare the music falls to this part of its gain, over kDuckSeconds, and
    // once the fanfare has rung out comes back over kReturnSeconds.
    static constexpr float kDuckLevel = 0.2f;
    static constexpr float kDuckSeconds = 0.25f;
    static constexpr float kReturnSeconds = 2.0f;
    // How long a change of the music setting takes to be heard: quick, but without a click.
    static constexpr float kChangeSeconds = 0.15f;
    static constexpr float kStartSeconds = 1.5f;  // the fade-in at start and when switched on
    static constexpr float kStopSeconds = 0.4f;   // the fade-out when switched off

    DI_INJECT(SoundService(UserProfile::ExtendedUserProfile& profile,
                           com::velmoor::savesystem::Runtime::Base::DataContainer& dataContainer));

    void Play(std::string_view sound) override;

    bool IsSoundOn() const override { return AreEffectsOn() || IsMusicOn(); }
    void SetSoundOn(bool on) override;
    void ToggleSound() override { SetSoundOn(!IsSoundOn()); }

    bool AreEffectsOn() const override { return *_settings.effectsOn; }
    void SetEffectsOn(bool on) override;
    float EffectsVolume() const override { return *_settings.effectsVolume; }
    void SetEffectsVolume(float volume) override;
    bool IsMusicOn() const override { return *_settings.musicOn; }
    void SetMusicOn(bool on) override;
    float MusicVolume() const override { return *_settings.musicVolume; }
    void SetMusicVolume(float volume) override;

    // Whether the music is lowered for the fanfare now.
    bool MusicDucked() const { return _duckedUntil > 0; }

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

private:
    // Fills what the settings file does not hold: an older save kept only the profile's
    // sound switch, which stood for every sound there was.
    void CompleteSettings(const UserProfile::ExtendedUserProfile& profile);
    void LoadSounds();
    void ApplyEffects();
    void ApplyMusic(float fadeSeconds);
    void DuckMusic();
    // Raises the events for a change made from the state before it.
    void Changed(bool wasSoundOn);
    void OnButtonClicked(engine::ui::Button&) { Play(Sounds::kClick); }

    Settings::GameSettings& _settings;
    engine::EventToken _buttons{};
    bool _listening = false;
    double _duckedUntil = 0;  // unscaled time the fanfare rings out; 0: not ducked
};
DI_REGISTER(SoundService, ISoundService, engine::di::IInitializable, engine::di::ITickable,
            engine::di::IDisposable);

}  // namespace Infrastructure::Sound
