/*
 * Sets the game scene going and ties the start signal to the level controller; Dispose undoes the
 * subscription and then the controller.
 */
#include "game/Game/Bootstrap/GameSceneBootstrap.h"

#include "game/Infrastructure/Signals/Signals.h"
#include "game/UI/Windows/GameWindow.h"

namespace Game::Bootstrap {

using Infrastructure::Signals::StartGameSignal;

void GameSceneBootstrap::Initialize() {
    _signalBus.Subscribe<StartGameSignal>(this, &GameSceneBootstrap::StartGameSignalListener);
    _levelController.Initialize();
    // Initialize does not wait for the window: the task is let go, so code after this call can't
    // assume the window is shown.
    ShowGameWindow().Forget();
}

void GameSceneBootstrap::Dispose() {
    _signalBus.Unsubscribe<StartGameSignal>(this, &GameSceneBootstrap::StartGameSignalListener);
    _levelController.Dispose();
}

engine::Task<> GameSceneBootstrap::ShowGameWindow() {
    co_await _windowsService.Show<UI::Windows::GameWindow>();
}

void GameSceneBootstrap::StartGameSignalListener() {
    _levelController.StartLevel();
}

}  // namespace Game::Bootstrap
