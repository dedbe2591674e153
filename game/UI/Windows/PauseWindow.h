#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Game/Services/IPauseService.h"
#include "game/Infrastructure/Sound/ISoundService.h"
#include "game/UI/Windows/BaseCameraWindow.h"

namespace UI::Windows {

// Pauses the game while it is open; resume closes it and lets the game run again. The
// sound switch flips the sound setting and shows it, also when M changes it meanwhile.
// Levels opens the levels screen over it; the game stays paused there.
class PauseWindow : public BaseCameraWindow {
public:
    static constexpr const char* kSoundOnText = "Sound: on";
    static constexpr const char* kSoundOffText = "Sound: off";

    engine::Ref<engine::ui::Button> resumeButton;
    engine::Ref<engine::ui::Button> soundButton;
    engine::Ref<engine::ui::Text> soundLabel;  // on the switch
    engine::Ref<engine::ui::Button> levelsButton;

    void Construct(com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
                   Components::UiCamera& uiCamera, ::Game::Services::IPauseService& pauseService,
                   ::Infrastructure::Sound::ISoundService* soundService);

    engine::Task<> Show() override;
    engine::Task<> Hide() override;

private:
    void OnResumeClick();
    engine::Task<> Resume();
    void OnSoundClick();
    void OnLevelsClick();
    void DrawSound(bool on);

    ::Game::Services::IPauseService* _pauseService = nullptr;
    ::Infrastructure::Sound::ISoundService* _soundService = nullptr;
};

}  // namespace UI::Windows
