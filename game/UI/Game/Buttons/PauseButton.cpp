/*
 * Turns a click into a coroutine that shows the pause window; the click does not wait for it.
 */
#include "game/UI/Game/Buttons/PauseButton.h"

#include "game/UI/Windows/PauseWindow.h"

namespace UI::Game::Buttons {

void PauseButton::Onclick() {
    ShowPause().Forget();
}

engine::Task<> PauseButton::ShowPause() {
    if (_windowService) co_await _windowService->Show<UI::Windows::PauseWindow>();
}

}  // namespace UI::Game::Buttons
