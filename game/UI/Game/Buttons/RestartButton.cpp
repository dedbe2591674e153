/*
 * A click fires RestartLevelSignal on the bus, or does nothing without one.
 */
#include "game/UI/Game/Buttons/RestartButton.h"

#include "game/Infrastructure/Signals/Signals.h"

namespace UI::Game::Buttons {

void RestartButton::Onclick() {
    if (_signalBus) _signalBus->Fire<Infrastructure::Signals::RestartLevelSignal>();
}

}  // namespace UI::Game::Buttons
