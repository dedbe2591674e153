/*
 * Shows the sound and language settings and passes the player's changes straight to the services,
 * keeping no copy of its own. A tap or a slider calls a service, and the service's change event
 * comes back to Draw or DrawLanguage, so changes made elsewhere show in the same way. Show draws
 * first and then listens, and Hide undoes the listening. The progress reset takes two steps, and
 * whether the question is open is read from the question object itself.
 */
#include "game/UI/Windows/SettingsWindow.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"

namespace UI::Windows {

using com::velmoor::windows::Runtime::Windows::IWindowService;

void SettingsWindow::Construct(IWindowService& windowService, Components::UiCamera& uiCamera,
                               Infrastructure::Sound::ISoundService& soundService,
                               Infrastructure::Localization::ILocalizationService& localization,
                               Game::Commands::Progress::ResetProgressCommand& resetProgressCommand) {
    BaseCameraWindow::Construct(windowService, uiCamera);
    _soundService = &soundService;
    _localization = &localization;
    _resetProgressCommand = &resetProgressCommand;
}

engine::Task<> SettingsWindow::Show() {
    // The question starts closed at each opening, whatever state the object was left in.
    AskToReset(false);
    Draw();
    // Comes after Draw, so the rows already hold the stored values when their events begin to
    // reach the services.
    Listen(true);
    return BaseWindow::Show();
}

engine::Task<> SettingsWindow::Hide() {
    Listen(false);
    // An unanswered question does not outlive the window: IsAskingToReset is false again once it
    // has been hidden.
    AskToReset(false);
    return BaseWindow::Hide();
}

void SettingsWindow::Listen(bool on) {
    using Components::SoundSettingRow;
    // Subscribing and unsubscribing share one list of buttons, so the two cannot drift apart. A
    // button that is not set is skipped.
    auto bind = [on, this](engine::ui::Button* button, void (SettingsWindow::*handler)()) {
        if (!button) return;
        if (on)
            button->onClick.Subscribe(this, handler);
        else
            button->onClick.Unsubscribe(this, handler);
    };
    bind(resetButton.Get(), &SettingsWindow::OnResetClick);
    bind(confirmResetButton.Get(), &SettingsWindow::OnConfirmResetClick);
    bind(cancelResetButton.Get(), &SettingsWindow::OnCancelResetClick);
    bind(backButton.Get(), &SettingsWindow::OnBackClick);
    bind(languageButton.Get(), &SettingsWindow::OnLanguageClick);
    // A row raises two events, one for its switch and one for its volume, and they are always
    // bound and released together.
    auto bindRow = [on, this](SoundSettingRow* row, void (SettingsWindow::*toggle)(bool),
                              void (SettingsWindow::*volume)(float)) {
        if (!row) return;
        if (on) {
            row->OnToggle.Subscribe(this, toggle);
            row->OnVolume.Subscribe(this, volume);
        } else {
            row->OnToggle.Unsubscribe(this, toggle);
            row->OnVolume.Unsubscribe(this, volume);
        }
    };
    bindRow(effectsRow.Get(), &SettingsWindow::OnEffectsToggle, &SettingsWindow::OnEffectsVolume);
    bindRow(musicRow.Get(), &SettingsWindow::OnMusicToggle, &SettingsWindow::OnMusicVolume);
    // The M key changes the settings too, while the window is open.
    if (on) {
        // These subscriptions sit on the services and not on the window's own parts, so each one
        // added here needs its counterpart in the other branch, with the same handler.
        _soundService->OnSettingsChange.Subscribe(this, &SettingsWindow::Draw);
        _localization->OnLanguageChanged.Subscribe(this, &SettingsWindow::OnLanguageChanged);
    } else {
        _soundService->OnSettingsChange.Unsubscribe(this, &SettingsWindow::Draw);
        _localization->OnLanguageChanged.Unsubscribe(this, &SettingsWindow::OnLanguageChanged);
    }
}

void SettingsWindow::Draw() {
    // The values are read back from the service, so the row shows what the service holds and not
    // merely what was last tapped.
    if (auto* row = effectsRow.Get())
        row->Draw(_soundService->AreEffectsOn(), _soundService->EffectsVolume());
    if (auto* row = musicRow.Get()) row->Draw(_soundService->IsMusicOn(), _soundService->MusicVolume());
    DrawLanguage();
}

void SettingsWindow::DrawLanguage() {
    auto* label = languageLabel.Get();
    if (!label) return;
    // A language's own name reads the same in every language, so it goes in as the
    // argument of a bare "{0}": the tables translate formats, never their arguments, and
    // none has an entry for "{0}".
    label->SetFormat("{0}", {std::string(_localization->LanguageName(_localization->CurrentLanguage()))});
}

// Moves on to the next language in the list. The label is not touched here; it changes when
// OnLanguageChanged arrives.
void SettingsWindow::OnLanguageClick() {
    const auto& languages = _localization->AvailableLanguages();
    // An empty list would otherwise mean reading languages[0] out of range.
    if (languages.empty()) return;
    const std::string_view current = _localization->CurrentLanguage();
    // From a language outside the list (the pseudo-locale of development) the first one.
    size_t next = 0;
    // The remainder wraps the end round to the start: with three languages, index 2 leads to (2 +
    // 1) % 3 = 0. With a single language the next one is the same one.
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].code == current) next = (i + 1) % languages.size();
    _localization->SetLanguage(languages[next].code);
}

// Looks at the object's own active flag. With no question object set the answer is false, so
// OnConfirmResetClick resets nothing.
bool SettingsWindow::IsAskingToReset() const {
    const engine::GameObject* question = resetConfirmation.Get();
    return question && question->activeSelf();
}

void SettingsWindow::AskToReset(bool ask) {
    if (auto* question = resetConfirmation.Get()) question->SetActive(ask);
}

void SettingsWindow::OnConfirmResetClick() {
    // A confirm counts only while the question is open.
    if (!IsAskingToReset()) return;
    // Closed before the command runs, so a second click on confirm finds no open question and does
    // not reset again.
    AskToReset(false);
    _resetProgressCommand->Execute();
}

DI_REGISTER(SettingsWindow);

namespace {
using engine::Propose;
// The constructor of this file-level constant does the registering, so nothing has to call it.
// Each line pairs a name with the member that receives the reference; a new member needs its own
// line.
const engine::ComponentRegistration<SettingsWindow> kSettings("SettingsWindow", [](auto& type) {
    type.Reference("effectsRow", &SettingsWindow::effectsRow, Propose::None);
    type.Reference("musicRow", &SettingsWindow::musicRow, Propose::None);
    type.Reference("languageButton", &SettingsWindow::languageButton, Propose::None);
    type.Reference("languageLabel", &SettingsWindow::languageLabel, Propose::None);
    type.Reference("resetButton", &SettingsWindow::resetButton, Propose::None);
    type.Reference("resetConfirmation", &SettingsWindow::resetConfirmation, Propose::None);
    type.Reference("confirmResetButton", &SettingsWindow::confirmResetButton, Propose::None);
    type.Reference("cancelResetButton", &SettingsWindow::cancelResetButton, Propose::None);
    type.Reference("backButton", &SettingsWindow::backButton, Propose::None);
});
}  // namespace

}  // namespace UI::Windows
