/*
 * Declares a button that needs just the signal bus, since its click is passed on as a signal.
 */
#pragma once
#include "engine/di/SignalBus.h"
#include "game/UI/Game/Buttons/BaseButton.h"

namespace UI::Game::Buttons {

// Restarts the level.
class RestartButton : public BaseButton {
public:
    void Construct(engine::di::SignalBus& signalBus) { _signalBus = &signalBus; }

protected:
    void Onclick() override;

private:
    engine::di::SignalBus* _signalBus = nullptr;
};

}  // namespace UI::Game::Buttons
