#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Game/Commands/Progress/ResetProgressCommand.h"
#include "game/Infrastructure/Localization/ILocalizationService.h"
#include "game/Infrastructure/Sound/ISoundService.h"
#include "game/UI/Components/SoundSettingRow.h"
#include "game/UI/Windows/BaseCameraWindow.h"

namespace UI::Windows {

// The settings, opened from the pause screen: sound effects and music, each on or off with
// a volume, applied and saved at once; the language, whose button names the current one
// and moves on to the next on a tap; and a progress reset behind a second step ("Reset
// all progress?"), which starts the game over at the first level. Back returns to the
// pause screen. Like the other screens it listens to its buttons only while shown.
class SettingsWindow : public BaseCameraWindow {
public:
    engine::Ref<Components::SoundSettingRow> effectsRow;
    engine::Ref<Components::SoundSettingRow> musicRow;
    engine::Ref<engine::ui::Button> languageButton;
    engine::Ref<engine::ui::Text> languageLabel;  // the current language's own name
    engine::Ref<engine::ui::Button> resetButton;
    engine::Ref<engine::GameObject> resetConfirmation;  // shown over the rest while asking
    engine::Ref<engine::ui::Button> confirmResetButton;
    engine::Ref<engine::ui::Button> cancelResetButton;
    engine::Ref<engine::ui::Button> backButton;

    void Construct(com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
                   Components::UiCamera& uiCamera, ::Infrastructure::Sound::ISoundService& soundService,
                   ::Infrastructure::Localization::ILocalizationService& localization,
                   ::Game::Commands::Progress::ResetProgressCommand& resetProgressCommand);

    engine::Task<> Show() override;
    engine::Task<> Hide() override;

    bool IsAskingToReset() const;

private:
    void Draw();
    void DrawLanguage();
    void Listen(bool on);
    void AskToReset(bool ask);
    void OnResetClick() { AskToReset(true); }
    void OnCancelResetClick() { AskToReset(false); }
    void OnConfirmResetClick();
    void OnBackClick() { _windowService->HideTopWindow().Forget(); }
    void OnEffectsToggle(bool on) { _soundService->SetEffectsOn(on); }
    void OnEffectsVolume(float volume) { _soundService->SetEffectsVolume(volume); }
    void OnMusicToggle(bool on) { _soundService->SetMusicOn(on); }
    void OnMusicVolume(float volume) { _soundService->SetMusicVolume(volume); }
    void OnLanguageClick();
    void OnLanguageChanged(std::string) { DrawLanguage(); }

    ::Infrastructure::Sound::ISoundService* _soundService = nullptr;
    ::Infrastructure::Localization::ILocalizationService* _localization = nullptr;
    ::Game::Commands::Progress::ResetProgressCommand* _resetProgressCommand = nullptr;
};

}  // namespace UI::Windows
