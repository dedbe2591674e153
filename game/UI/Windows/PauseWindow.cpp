/*
 * Ties the pause to the window: Show pauses the game and subscribes the handlers, while Hide only
 * unsubscribes and leaves the game paused. The game runs again only through Resume, once the
 * window has been hidden. The sound service may be null, and then the sound switch is neither
 * wired nor drawn.
 */
#include "game/UI/Windows/PauseWindow.h"

#include "engine/core/GameObject.h"
#include "game/UI/Windows/LevelsWindow.h"

namespace UI::Windows {

using com::velmoor::windows::Runtime::Windows::IWindowService;

void PauseWindow::Construct(IWindowService& windowService, Components::UiCamera& uiCamera,
                            ::Game::Services::IPauseService& pauseService,
                            Infrastructure::Sound::ISoundService* soundService) {
    BaseCameraWindow::Construct(windowService, uiCamera);
    _pauseService = &pauseService;
    _soundService = soundService;
}

engine::Task<> PauseWindow::Show() {
    _pauseService->Pause();
    if (auto* b = resumeButton.Get()) b->onClick.Subscribe(this, &PauseWindow::OnResumeClick);
    if (auto* b = levelsButton.Get()) b->onClick.Subscribe(this, &PauseWindow::OnLevelsClick);
    if (_soundService) {
        if (auto* b = soundButton.Get()) b->onClick.Subscribe(this, &PauseWindow::OnSoundClick);
        _soundService->OnSoundChange.Subscribe(this, &PauseWindow::DrawSound);
        // The event reports only later changes, so the present state is drawn here once.
        DrawSound(_soundService->IsSoundOn());
    }
    return BaseWindow::Show();
}

engine::Task<> PauseWindow::Hide() {
    if (auto* b = resumeButton.Get()) b->onClick.Unsubscribe(this, &PauseWindow::OnResumeClick);
    if (auto* b = soundButton.Get()) b->onClick.Unsubscribe(this, &PauseWindow::OnSoundClick);
    if (auto* b = levelsButton.Get()) b->onClick.Unsubscribe(this, &PauseWindow::OnLevelsClick);
    if (_soundService) _soundService->OnSoundChange.Unsubscribe(this, &PauseWindow::DrawSound);
    return BaseWindow::Hide();
}

void PauseWindow::OnResumeClick() {
    Resume().Forget();
}

engine::Task<> PauseWindow::Resume() {
    // The order matters: the game stays paused until the hiding has finished, and only then runs
    // again.
    co_await _windowService->HideTopWindow();
    _pauseService->Run();
}

void PauseWindow::OnSoundClick() {
    // Needs no null test, since this handler is subscribed only when there is a sound service.
    _soundService->ToggleSound();  // the change event redraws the switch
}

void PauseWindow::OnLevelsClick() {
    // Does not touch the pause service, so the game is still paused under the levels screen.
    _windowService->Show<LevelsWindow>().Forget();
}

void PauseWindow::DrawSound(bool on) {
    if (auto* label = soundLabel.Get()) label->SetText(on ? kSoundOnText : kSoundOffText);
}

}  // namespace UI::Windows
