#pragma once
#include <string_view>

#include "engine/core/Event.h"
#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "game/Infrastructure/Sound/ISoundService.h"
#include "game/Infrastructure/Sound/Sounds.h"
#include "game/Infrastructure/UserProfile/ExtendedUserProfile.h"

namespace engine::ui {
class Button;
}

namespace Infrastructure::Sound {

// The application's sound: loads every game sound at start, follows the profile's sound
// setting, clicks for every UI button, and turns sound on or off with the M key.
class SoundService : public ISoundService,
                     public engine::di::IInitializable,
                     public engine::di::ITickable,
                     public engine::di::IDisposable {
public:
    // The desktop key that flips the sound setting (a lower-case SDL key name).
    static constexpr std::string_view kToggleKey = "m";

    DI_INJECT(SoundService(UserProfile::ExtendedUserProfile& profile)) : _profile(profile) {}

    void Play(std::string_view sound) override;
    bool IsSoundOn() const override { return _profile.IsSoundOn(); }
    void SetSoundOn(bool on) override;
    void ToggleSound() override { SetSoundOn(!IsSoundOn()); }

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

private:
    void LoadSounds();
    void OnButtonClicked(engine::ui::Button&) { Play(Sounds::kClick); }

    UserProfile::ExtendedUserProfile& _profile;
    engine::EventToken _buttons{};
    bool _listening = false;
};
DI_REGISTER(SoundService, ISoundService, engine::di::IInitializable, engine::di::ITickable,
            engine::di::IDisposable);

}  // namespace Infrastructure::Sound
