/*
 * Keeps the player's sound settings and the audio system in step. Each setter writes to the
 * settings record, pushes the result to the audio system through ApplyEffects or ApplyMusic, and
 * then lets Changed raise the events. The getters read the same record, so it must be complete
 * before any of them runs; the constructor sees to that. Tick drives the audio update, ends the
 * lowering of the music after a victory and watches the toggle key.
 */
#include "game/Infrastructure/Sound/SoundService.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"

namespace Infrastructure::Sound {
namespace {

struct GameSound {
    std::string_view name;
    float volume;  // balanced by ear against the others
};
// LoadSounds loads just these rows, so a new name in Sounds.h needs one here too.
constexpr GameSound kGameSounds[] = {
    {Sounds::kCaptureTick, 0.5f}, {Sounds::kPickUp, 0.8f},      {Sounds::kDrop, 0.8f},
    {Sounds::kDelivery, 0.9f},    {Sounds::kVictory, 1.0f},     {Sounds::kStar, 0.8f},
    {Sounds::kClick, 0.6f},       {Sounds::kPowerUp, 0.9f},     {Sounds::kVase, 0.9f},
    {Sounds::kDoor, 0.7f},        {Sounds::kCaptureMiss, 0.6f}, {Sounds::kMusic, 1.0f},
};

// NaN needs its own test: std::clamp would hand it back unchanged, since its comparisons are all
// false.
float ClampVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

SoundService::SoundService(UserProfile::ExtendedUserProfile& profile,
                           com::velmoor::savesystem::Runtime::Base::DataContainer& dataContainer)
    : _settings(dataContainer.Get<Settings::GameSettings>()) {
    CompleteSettings(profile);
}

// Fills only empty fields, so a choice already stored wins over the old switch. The getters
// dereference these optionals without a check, hence the call from the constructor.
void SoundService::CompleteSettings(const UserProfile::ExtendedUserProfile& profile) {
    const bool soundOn = profile.SavedSoundOn().value_or(true);
    if (!_settings.effectsOn) _settings.effectsOn = soundOn;
    if (!_settings.musicOn) _settings.musicOn = soundOn;  // who silenced the game hears no new tune
    if (!_settings.effectsVolume) _settings.effectsVolume = 1.0f;
    if (!_settings.musicVolume) _settings.musicVolume = 1.0f;
}

// Loading comes first: ApplyMusic looks the tune up by name and would stop the music if it were
// not found.
void SoundService::Initialize() {
    LoadSounds();
    ApplyEffects();
    ApplyMusic(kStartSeconds);
    _buttons = engine::ui::UiSystem::Get().buttonClicked.Subscribe(
        [this](engine::ui::Button& button) { OnButtonClicked(button); });
    _listening = true;
}

void SoundService::Dispose() {
    // The UI module may already be gone at shutdown.
    if (auto* ui = engine::ui::UiSystem::Find(); ui && _listening) ui->buttonClicked.Unsubscribe(_buttons);
    _listening = false;
    if (auto* audio = engine::audio::AudioSystem::Find()) audio->StopMusic(0);
}

void SoundService::LoadSounds() {
    auto& audio = engine::audio::AudioSystem::Get();
    const auto folder = engine::Engine::Current()->settings().assetsPath / "audio";
    for (const GameSound& sound : kGameSounds) {
        const std::string name(sound.name);
        // Caught per sound, so one bad file does not keep the rest from loading.
        try {
            audio.Load(name, folder / (name + ".wav"), sound.volume);
        } catch (const engine::audio::AudioError& e) {
            engine::Log::Warning("Sound '{}' stays silent: {}", name, e.what());
        }
    }
}

void SoundService::Play(std::string_view sound) {
    auto* audio = engine::audio::AudioSystem::Find();
    if (!audio) return;
    // Only a fanfare that is really heard lowers the music.
    if (audio->Play(sound) && sound == Sounds::kVictory && AreEffectsOn()) DuckMusic();
}

void SoundService::ApplyEffects() {
    auto& audio = engine::audio::AudioSystem::Get();
    audio.SetMuted(!AreEffectsOn());
    audio.SetEffectsVolume(EffectsVolume());
}

// Recomputes the whole gain from the current state, so callers change the settings or _duckedUntil
// first. At volume 0.5 the gain is 0.45 * 0.5 = 0.225, and 0.045 while ducked.
void SoundService::ApplyMusic(float fadeSeconds) {
    auto& audio = engine::audio::AudioSystem::Get();
    const auto music = audio.Find(Sounds::kMusic);
    if (!music || !IsMusicOn() || MusicVolume() <= 0) {
        audio.StopMusic(kStopSeconds);
        return;
    }
    const float gain = kMusicLevel * MusicVolume() * (MusicDucked() ? kDuckLevel : 1.0f);
    // From silence (just switched on) the music fades in slowly, whatever the change asked.
    audio.PlayMusic(*music, gain, audio.Music() == music ? fadeSeconds : kStartSeconds);
}

void SoundService::DuckMusic() {
    auto& audio = engine::audio::AudioSystem::Get();
    const auto fanfare = audio.Find(Sounds::kVictory);
    // Set even when no music plays, so music switched on during the fanfare starts lowered.
    // Without a known fanfare the length is 0 and the next Tick ends the ducking.
    _duckedUntil = engine::Time::unscaledTime() + (fanfare ? audio.Duration(*fanfare) : 0.0f);
    if (audio.Music()) ApplyMusic(kDuckSeconds);
}

void SoundService::SetSoundOn(bool on) {
    // Taken before the fields are written; afterwards the old state is lost and Changed could not
    // see a flip.
    const bool was = IsSoundOn();
    _settings.effectsOn = on;
    _settings.musicOn = on;
    ApplyEffects();
    ApplyMusic(kChangeSeconds);
    Changed(was);
}

void SoundService::SetEffectsOn(bool on) {
    const bool was = IsSoundOn();
    _settings.effectsOn = on;
    ApplyEffects();
    Changed(was);
}

void SoundService::SetEffectsVolume(float volume) {
    const bool was = IsSoundOn();
    _settings.effectsVolume = ClampVolume(volume);
    ApplyEffects();
    Changed(was);
}

void SoundService::SetMusicOn(bool on) {
    const bool was = IsSoundOn();
    _settings.musicOn = on;
    ApplyMusic(kChangeSeconds);
    Changed(was);
}

void SoundService::SetMusicVolume(float volume) {
    const bool was = IsSoundOn();
    _settings.musicVolume = ClampVolume(volume);
    ApplyMusic(kChangeSeconds);
    Changed(was);
}

// Switching effects off while music stays on leaves IsSoundOn true, so only OnSettingsChange is
// raised.
void SoundService::Changed(bool wasSoundOn) {
    if (IsSoundOn() != wasSoundOn) Raise(OnSoundChange, IsSoundOn());
    Raise(OnSettingsChange);
}

void SoundService::Tick() {
    if (auto* audio = engine::audio::AudioSystem::Find()) audio->Update(engine::Time::unscaledDeltaTime());
    if (MusicDucked() && engine::Time::unscaledTime() >= _duckedUntil) {
        // Cleared before ApplyMusic, which would otherwise still compute the lowered gain.
        _duckedUntil = 0;
        ApplyMusic(kReturnSeconds);
    }
    auto* input = engine::input::InputSystem::Find();
    if (input && input->GetKeyDown(kToggleKey)) ToggleSound();
}

}  // namespace Infrastructure::Sound
