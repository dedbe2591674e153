/*
 * Runs the screen that follows a win. Start makes the content transparent; the first Show fades it
 * in, plays the stars and credits the reward, while each Show and Hide pair attaches and detaches
 * the buttons. The _opened flag tells that first Show from later ones. Next and restart only fire
 * a signal on the bus, and levels asks the window service for another window.
 */
#include "game/UI/Windows/VictoryWindow.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/UI/Windows/LevelsWindow.h"

namespace UI::Windows {

using namespace Infrastructure::Signals;
using com::velmoor::windows::Runtime::Windows::IWindowService;

// Show and the click handlers use these pointers unchecked, so this must run before them.
void VictoryWindow::Construct(IWindowService& windowService, Components::UiCamera& uiCamera,
                              engine::di::SignalBus& signalBus,
                              ::Reward::ILevelRewardProvider& levelRewardProvider,
                              ::Reward::IGameRewardService& rewardService) {
    BaseCameraWindow::Construct(windowService, uiCamera);
    _signalBus = &signalBus;
    _levelRewardProvider = &levelRewardProvider;
    _rewardService = &rewardService;
}

void VictoryWindow::Start() {
    if (auto* group = canvasGroup.Get()) group->alpha = 0;
}

engine::Task<> VictoryWindow::Show() {
    // Shown again when the levels screen closes over it: the opening played once, and the
    // reward must not be paid twice.
    const bool opening = !_opened;
    // Nothing in the class sets the flag back, so only a new window object plays an opening again.
    _opened = true;
    const auto& reward = _levelRewardProvider->Reward();
    if (opening) {
        if (auto* group = canvasGroup.Get()) {
            engine::Tweens::To(
                *group, [](engine::ui::CanvasGroup& g) { return g.alpha; },
                [](engine::ui::CanvasGroup& g, float a) { g.alpha = a; }, 1.0f, kContentFadeDuration)
                .SetLink(gameObject());
        }
        if (auto* widget = rewardWidget.Get(); widget && reward) widget->Draw(*reward);
    }
    if (auto* b = nextLevelButton.Get()) b->onClick.Subscribe(this, &VictoryWindow::OnNextClick);
    if (auto* b = restartLevelButton.Get()) b->onClick.Subscribe(this, &VictoryWindow::OnRestartClick);
    if (auto* b = levelsButton.Get()) b->onClick.Subscribe(this, &VictoryWindow::OnLevelsClick);
    if (opening) {
        if (auto* stars = starsAnimation.Get()) stars->StartAnimation();
        // The level's own resource type is not consulted: a level pays coins.
        if (reward) _rewardService->GiveReward(::Reward::GameResourceType::Coins, reward->amount);
    }
    // Show is a plain function, not a coroutine, so all of the above has run by the time the
    // caller gets the task, awaited or not.
    return BaseWindow::Show();
}

// The handlers come off before the base class starts hiding, so a click during it does nothing.
engine::Task<> VictoryWindow::Hide() {
    if (auto* b = nextLevelButton.Get()) b->onClick.Unsubscribe(this, &VictoryWindow::OnNextClick);
    if (auto* b = restartLevelButton.Get()) b->onClick.Unsubscribe(this, &VictoryWindow::OnRestartClick);
    if (auto* b = levelsButton.Get()) b->onClick.Unsubscribe(this, &VictoryWindow::OnLevelsClick);
    return BaseWindow::Hide();
}

void VictoryWindow::OnNextClick() {
    _signalBus->Fire<NextLevelSignal>();
}
void VictoryWindow::OnRestartClick() {
    _signalBus->Fire<RestartLevelSignal>();
}
void VictoryWindow::OnLevelsClick() {
    _windowService->Show<LevelsWindow>().Forget();
}

}  // namespace UI::Windows
