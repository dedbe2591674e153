/*
 * Listens to the joystick's drag event, fires StartGameSignal on the first drag, tweens the
 * tutorial's alpha to zero and then disables its canvas. The subscription lasts until OnDestroy,
 * so a flag turns later drags into no-ops.
 */
#include "game/UI/Game/StartGamePanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/di/Register.h"
#include "engine/tween/Tweens.h"
#include "game/Infrastructure/Signals/Signals.h"

namespace UI::Game::StartGamePanel {

void StartGamePanel::Start() {
    if (!_joystick) return;
    _joystick->OnDrag.Subscribe(this, &StartGamePanel::OnDrag);
    _subscribed = true;
}

void StartGamePanel::OnDestroy() {
    if (_subscribed) _joystick->OnDrag.Unsubscribe(this, &StartGamePanel::OnDrag);
}

void StartGamePanel::OnDrag() {
    if (_gameStarted) return;
    // Fired before the tutorial group is looked up, so the level starts even when no group is
    // assigned.
    _signalBus->Fire<Infrastructure::Signals::StartGameSignal>();
    _gameStarted = true;
    engine::ui::CanvasGroup* group = tutorialCanvasGroup.Get();
    if (!group) return;
    // The completion callback gets its own copy of the reference and does not capture the panel.
    engine::Ref<engine::ui::Canvas> canvas = tutorialCanvas;
    engine::Tweens::To(
        *group, [](engine::ui::CanvasGroup& g) { return g.alpha; },
        [](engine::ui::CanvasGroup& g, float a) { g.alpha = a; }, 0.0f, tutorialFadeDuration)
        .SetLink(gameObject())
        .OnComplete([canvas] {
            // Looked up again here because the canvas may have gone while the fade was running.
            if (auto* c = canvas.Get()) c->SetEnabled(false);
        });
}

DI_REGISTER(StartGamePanel);

namespace {
const engine::ComponentRegistration<StartGamePanel> kStartGamePanel("StartGamePanel", [](auto& type) {
    type.Reference("tutorialCanvasGroup", &StartGamePanel::tutorialCanvasGroup,
                   engine::Propose::SelfOrDescendants);
    type.Reference("tutorialCanvas", &StartGamePanel::tutorialCanvas, engine::Propose::SelfOrDescendants);
    type.Field("tutorialFadeDuration", &StartGamePanel::tutorialFadeDuration);
});
}  // namespace

}  // namespace UI::Game::StartGamePanel
