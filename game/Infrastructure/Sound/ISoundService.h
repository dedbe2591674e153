#pragma once
#include <string_view>

#include "engine/core/Event.h"

namespace Infrastructure::Sound {

// Plays the game's sounds by name (Sounds.h) and the music, and keeps the player's sound
// settings: effects and music, each on or off with a volume. Every change is heard at once
// and saved with the settings, so it holds after a restart.
class ISoundService {
public:
    virtual ~ISoundService() = default;

    // Plays one of the game's sounds; an unknown name, or effects switched off, plays nothing.
    virtual void Play(std::string_view sound) = 0;

    // The quick switch (the pause screen's, the M key): on while effects or music play;
    // switching it sets both.
    virtual bool IsSoundOn() const = 0;
    virtual void SetSoundOn(bool on) = 0;
    virtual void ToggleSound() = 0;

    virtual bool AreEffectsOn() const = 0;
    virtual void SetEffectsOn(bool on) = 0;
    // 0..1 (clamped).
    virtual float EffectsVolume() const = 0;
    virtual void SetEffectsVolume(float volume) = 0;
    virtual bool IsMusicOn() const = 0;
    virtual void SetMusicOn(bool on) = 0;
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;

    // Raised with the new value whenever IsSoundOn changes.
    engine::Event<engine::OwnedBy<ISoundService>, bool> OnSoundChange;
    // Raised after any setting changed (a settings screen redraws).
    engine::Event<engine::OwnedBy<ISoundService>> OnSettingsChange;

protected:
    // The implementations raise these events.
    static void Raise(const auto& event, auto&&... args) { event.Invoke(args...); }
};

}  // namespace Infrastructure::Sound
