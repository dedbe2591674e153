#include "game/UI/Windows/FailWindow.h"

#include "engine/core/GameObject.h"
#include "game/Infrastructure/Signals/Signals.h"

namespace UI::Windows {

using namespace Infrastructure::Signals;
using com::velmoor::ads::Runtime::Services::IAdsService;
using com::velmoor::windows::Runtime::Windows::IWindowService;

void FailWindow::Construct(IWindowService& windowService, Components::UiCamera& uiCamera,
                           engine::di::SignalBus& signalBus, IAdsService& adsService) {
    BaseCameraWindow::Construct(windowService, uiCamera);
    _signalBus = &signalBus;
    _adsService = &adsService;
}

void FailWindow::Awake() {
    if (auto* b = noThanksButton.Get()) b->Hide();
    BaseWindow::Awake();
}

engine::Task<> FailWindow::Show() {
    if (auto* b = skipLevelButton.Get()) b->onClick.Subscribe(this, &FailWindow::OnSkipClick);
    if (auto* b = noThanksButton.Get()) {
        b->OnClick.Subscribe(this, &FailWindow::OnNoThanksClick);
        b->Show(kNoThanksDelay);
    }
    return BaseWindow::Show();
}

engine::Task<> FailWindow::Hide() {
    if (auto* b = skipLevelButton.Get()) b->onClick.Unsubscribe(this, &FailWindow::OnSkipClick);
    if (auto* b = noThanksButton.Get()) {
        b->OnClick.Unsubscribe(this, &FailWindow::OnNoThanksClick);
        b->Hide();
    }
    return BaseWindow::Hide();
}

void FailWindow::OnSkipClick() {
    // The answer may come after an ad has covered the screen for a while: it reaches the
    // window only if the window is still there.
    engine::Ref<FailWindow> self(this);
    _adsService->ShowRewarded(kSkipPlacement, [self](bool watched) {
        if (FailWindow* window = self.Get()) window->OnRewardedResult(watched);
    });
}

void FailWindow::OnRewardedResult(bool watched) {
    if (watched)
        _signalBus->Fire<SkipLevelSignal>();
    else
        _signalBus->Fire<RestartLevelSignal>();
}

void FailWindow::OnNoThanksClick() {
    _signalBus->Fire<RestartLevelSignal>();
}

}  // namespace UI::Windows
