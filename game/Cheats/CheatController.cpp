/*
 * Links the static events of CheatMenu to the running level. Initialize subscribes one listener
 * per event and Dispose removes the same set, so the links last as long as the controller's scene
 * life. Restart runs its command directly, win, fail and next level go out as signals on the bus,
 * and coins go through the reward service.
 */
#include "game/Cheats/CheatController.h"

#include "engine/core/Log.h"
#include "game/Cheats/CheatMenu.h"
#include "game/Infrastructure/Signals/Signals.h"

namespace Cheats {

using namespace Infrastructure::Signals;

CheatController::CheatController(Game::Commands::Level::RestartLevelCommand& restartLevelCommand,
                                 engine::di::SignalBus& signalBus,
                                 Reward::IGameRewardService& gameRewardService)
    : _restartLevelCommand(restartLevelCommand),
      _signalBus(signalBus),
      _gameRewardService(gameRewardService) {}

// Each Subscribe here needs its twin in Dispose: the events are static and outlive this object, so
// a link left behind would still name a controller that is gone.
void CheatController::Initialize() {
    CheatMenu::OnTest.Subscribe(this, &CheatController::TestListener);
    CheatMenu::OnRestart.Subscribe(this, &CheatController::RestartListener);
    CheatMenu::OnWinLevel.Subscribe(this, &CheatController::WinLevelListener);
    CheatMenu::OnFailLevel.Subscribe(this, &CheatController::FailLevelListener);
    CheatMenu::OnNextLevel.Subscribe(this, &CheatController::NextLevelListener);
    CheatMenu::OnAddCoins.Subscribe(this, &CheatController::AddCoinsListener);
}

void CheatController::Dispose() {
    CheatMenu::OnTest.Unsubscribe(this, &CheatController::TestListener);
    CheatMenu::OnRestart.Unsubscribe(this, &CheatController::RestartListener);
    CheatMenu::OnWinLevel.Unsubscribe(this, &CheatController::WinLevelListener);
    CheatMenu::OnFailLevel.Unsubscribe(this, &CheatController::FailLevelListener);
    CheatMenu::OnNextLevel.Unsubscribe(this, &CheatController::NextLevelListener);
    CheatMenu::OnAddCoins.Unsubscribe(this, &CheatController::AddCoinsListener);
}

void CheatController::TestListener() {
    engine::Log::Info("Test button cheat Listener!!!");
}

void CheatController::RestartListener() {
    _restartLevelCommand.Execute();
}

// Only fires the signal; what a victory means is left to the bus's subscribers, as with the fail
// and next level listeners.
void CheatController::WinLevelListener() {
    _signalBus.Fire<VictoryLevelSignal>();
}

void CheatController::FailLevelListener() {
    _signalBus.Fire<FailLevelSignal>();
}

void CheatController::NextLevelListener() {
    _signalBus.Fire<NextLevelSignal>();
}

void CheatController::AddCoinsListener() {
    _gameRewardService.GiveReward(Reward::GameResourceType::Coins, kCoinsCheatAmount);
}

}  // namespace Cheats
