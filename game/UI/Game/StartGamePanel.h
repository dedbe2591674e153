#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameInput/IJoystickController.h"

namespace UI::Game::StartGamePanel {

// Starts the level at the player's first joystick drag and fades the start tutorial out.
class StartGamePanel : public engine::Component {
public:
    engine::Ref<engine::ui::CanvasGroup> tutorialCanvasGroup;
    engine::Ref<engine::ui::Canvas> tutorialCanvas;
    float tutorialFadeDuration = 0.55f;  // seconds

    void Construct(engine::di::SignalBus& signalBus, GameInput::IJoystickController& joystick) {
        _signalBus = &signalBus;
        _joystick = &joystick;
    }

    void Start() override;
    void OnDestroy() override;

private:
    void OnDrag();

    engine::di::SignalBus* _signalBus = nullptr;
    GameInput::IJoystickController* _joystick = nullptr;
    // Set at the first drag and never cleared, so one panel starts the level once.
    bool _gameStarted = false;
    // True only after Start has found a joystick; OnDestroy relies on it.
    bool _subscribed = false;
};

}  // namespace UI::Game::StartGamePanel
