#pragma once
#include <string_view>

#include "engine/core/Event.h"

namespace Infrastructure::Sound {

// Plays the game's sounds by name (Sounds.h) and keeps the player's sound setting.
class ISoundService {
public:
    virtual ~ISoundService() = default;

    // Plays one of the game's sounds; an unknown name, or sound switched off, plays nothing.
    virtual void Play(std::string_view sound) = 0;

    virtual bool IsSoundOn() const = 0;
    // Kept in the profile, so it holds after a restart.
    virtual void SetSoundOn(bool on) = 0;
    // Flips the setting (the pause screen's switch, the M key).
    virtual void ToggleSound() = 0;

    // Raised with the new setting whenever it changes.
    engine::Event<engine::OwnedBy<ISoundService>, bool> OnSoundChange;

protected:
    // The implementations raise these events.
    static void Raise(const auto& event, auto&&... args) { event.Invoke(args...); }
};

}  // namespace Infrastructure::Sound
