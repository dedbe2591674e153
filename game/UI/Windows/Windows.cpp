// The victory, fail and pause windows, and the asset registrations of every window.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/UI/Windows/FailWindow.h"
#include "game/UI/Windows/PauseWindow.h"
#include "game/UI/Windows/VictoryWindow.h"

namespace UI::Windows {

using namespace Infrastructure::Signals;
using com::velmoor::windows::Runtime::Windows::IWindowService;

void VictoryWindow::Construct(IWindowService& windowService, Components::UiCamera& uiCamera,
                              engine::di::SignalBus& signalBus) {
    BaseCameraWindow::Construct(windowService, uiCamera);
    _signalBus = &signalBus;
}

engine::Task<> VictoryWindow::Show() {
    if (auto* b = nextLevelButton.Get()) b->onClick.Subscribe(this, &VictoryWindow::OnNextClick);
    if (auto* b = restartLevelButton.Get()) b->onClick.Subscribe(this, &VictoryWindow::OnRestartClick);
    return BaseWindow::Show();
}

engine::Task<> VictoryWindow::Hide() {
    if (auto* b = nextLevelButton.Get()) b->onClick.Unsubscribe(this, &VictoryWindow::OnNextClick);
    if (auto* b = restartLevelButton.Get()) b->onClick.Unsubscribe(this, &VictoryWindow::OnRestartClick);
    return BaseWindow::Hide();
}

void VictoryWindow::OnNextClick() {
    _signalBus->Fire<NextLevelSignal>();
}
void VictoryWindow::OnRestartClick() {
    _signalBus->Fire<RestartLevelSignal>();
}

void FailWindow::Construct(IWindowService& windowService, Components::UiCamera& uiCamera,
                           engine::di::SignalBus& signalBus) {
    BaseCameraWindow::Construct(windowService, uiCamera);
    _signalBus = &signalBus;
}

engine::Task<> FailWindow::Show() {
    if (auto* b = noThanksButton.Get()) b->onClick.Subscribe(this, &FailWindow::OnNoThanksClick);
    return BaseWindow::Show();
}

engine::Task<> FailWindow::Hide() {
    if (auto* b = noThanksButton.Get()) b->onClick.Unsubscribe(this, &FailWindow::OnNoThanksClick);
    return BaseWindow::Hide();
}

void FailWindow::OnNoThanksClick() {
    _signalBus->Fire<RestartLevelSignal>();
}

void PauseWindow::Construct(IWindowService& windowService, Components::UiCamera& uiCamera,
                            ::Game::Services::IPauseService& pauseService) {
    BaseCameraWindow::Construct(windowService, uiCamera);
    _pauseService = &pauseService;
}

engine::Task<> PauseWindow::Show() {
    _pauseService->Pause();
    if (auto* b = resumeButton.Get()) b->onClick.Subscribe(this, &PauseWindow::OnResumeClick);
    return BaseWindow::Show();
}

engine::Task<> PauseWindow::Hide() {
    if (auto* b = resumeButton.Get()) b->onClick.Unsubscribe(this, &PauseWindow::OnResumeClick);
    return BaseWindow::Hide();
}

void PauseWindow::OnResumeClick() {
    Resume().Forget();
}

engine::Task<> PauseWindow::Resume() {
    co_await _windowService->HideTopWindow();
    _pauseService->Run();
}

DI_REGISTER(VictoryWindow);
DI_REGISTER(FailWindow);
DI_REGISTER(PauseWindow);

namespace {
using engine::Propose;
const engine::ComponentRegistration<VictoryWindow> kVictory("VictoryWindow", [](auto& type) {
    type.Reference("nextLevelButton", &VictoryWindow::nextLevelButton, Propose::None);
    type.Reference("restartLevelButton", &VictoryWindow::restartLevelButton, Propose::None);
});
const engine::ComponentRegistration<FailWindow> kFail("FailWindow", [](auto& type) {
    type.Reference("noThanksButton", &FailWindow::noThanksButton, Propose::None);
});
const engine::ComponentRegistration<PauseWindow> kPause("PauseWindow", [](auto& type) {
    type.Reference("resumeButton", &PauseWindow::resumeButton, Propose::None);
});
}  // namespace

}  // namespace UI::Windows
