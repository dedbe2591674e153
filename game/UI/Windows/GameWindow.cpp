#include "game/UI/Windows/GameWindow.h"

#include <fmt/format.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/Register.h"
#include "engine/tween/Tweens.h"
#include "game/Infrastructure/Signals/Signals.h"

namespace UI::Windows {

using Infrastructure::Signals::StartGameSignal;

void GameWindow::Construct(com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
                           Components::UiCamera& uiCamera, engine::di::SignalBus& signalBus,
                           com::velmoor::userprofile::UserProfile& userProfile,
                           ::Game::Levels::Progress::LevelProgress& levelProgress) {
    BaseCameraWindow::Construct(windowService, uiCamera);
    _signalBus = &signalBus;
    _userProfile = &userProfile;
    _levelProgress = &levelProgress;
}

void GameWindow::Start() {
    if (_signalBus) {
        _signalBus->Subscribe<StartGameSignal>(this, &GameWindow::StartGameListener);
        _subscribed = true;
    }
    // As this is done in Start and not in Show, showing the window again leaves parts that were
    // already revealed visible.
    if (auto* b = pauseButton.Get()) b->HideImmediately();
    if (auto* b = restartButton.Get()) b->HideImmediately();
    if (auto* group = levelProgressGroup.Get()) group->alpha = 0;
    if (auto* group = necessaryObjectsGroup.Get()) group->alpha = 0;
}

void GameWindow::OnDestroy() {
    if (_subscribed) _signalBus->Unsubscribe<StartGameSignal>(this, &GameWindow::StartGameListener);
}

engine::Task<> GameWindow::Show() {
    // The number of the level in play: a replayed level shows its own, not the player's.
    if (auto* label = levelLabel.Get(); label && _levelProgress) {
        label->SetText(fmt::format("Level {0}", _levelProgress->PlayingNumber() + int64_t{1}));
    }
    if (auto* widget = currencyWidget.Get(); widget && _userProfile) widget->SetUserProfile(*_userProfile);
    return BaseWindow::Show();
}

void GameWindow::StartGameListener() {
    if (auto* b = pauseButton.Get()) b->Show();
    if (auto* b = restartButton.Get()) b->Show();
    Fade(levelLabelGroup.Get(), 0);
    Fade(levelProgressGroup.Get(), 1);
    Fade(necessaryObjectsGroup.Get(), 1);
}

// Accepts null so that callers can pass Get() straight in. The tween sets out from the current
// alpha, and only the alpha changes: a group faded to 0 stays active.
void GameWindow::Fade(engine::ui::CanvasGroup* group, float alpha) {
    if (!group) return;
    engine::Tweens::To(
        *group, [](engine::ui::CanvasGroup& g) { return g.alpha; },
        [](engine::ui::CanvasGroup& g, float a) { g.alpha = a; }, alpha, kRevealDuration)
        .SetLink(gameObject());
}

DI_REGISTER(GameWindow);

namespace {
const engine::ComponentRegistration<GameWindow> kGameWindow("GameWindow", [](auto& type) {
    type.Reference("levelLabel", &GameWindow::levelLabel, engine::Propose::SelfOrDescendants);
    type.Reference("currencyWidget", &GameWindow::currencyWidget, engine::Propose::SelfOrDescendants);
    // The optional references match the null checks in Start and StartGameListener, so a layout
    // may leave these parts out.
    type.Reference("pauseButton", &GameWindow::pauseButton, engine::Propose::None).Optional();
    type.Reference("restartButton", &GameWindow::restartButton, engine::Propose::None).Optional();
    type.Reference("levelLabelGroup", &GameWindow::levelLabelGroup, engine::Propose::None).Optional();
    type.Reference("levelProgressGroup", &GameWindow::levelProgressGroup, engine::Propose::None).Optional();
    type.Reference("necessaryObjectsGroup", &GameWindow::necessaryObjectsGroup, engine::Propose::None)
        .Optional();
});
}  // namespace

}  // namespace UI::Windows
