/*
 * Declares the listener object that stands between the static cheat events and the level's
 * command, signal bus and reward service.
 */
#pragma once
#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "engine/di/SignalBus.h"
#include "game/Game/Commands/Level/RestartLevelCommand.h"
#include "game/Reward/IGameRewardService.h"

namespace Cheats {

// Turns the cheat menu's events into actions on the level of the game scene it lives in.
class CheatController : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    // The menu path "Tester/Add 100 coins" spells this amount out, so change both together.
    static constexpr int kCoinsCheatAmount = 100;

    DI_INJECT(CheatController(Game::Commands::Level::RestartLevelCommand& restartLevelCommand,
                              engine::di::SignalBus& signalBus,
                              Reward::IGameRewardService& gameRewardService));

    void Initialize() override;
    void Dispose() override;

private:
    void TestListener();
    void RestartListener();
    void WinLevelListener();
    void FailLevelListener();
    void NextLevelListener();
    void AddCoinsListener();

    // Held by reference and not owned: all three must outlive this controller, since a cheat can
    // be pressed at any moment between Initialize and Dispose.
    Game::Commands::Level::RestartLevelCommand& _restartLevelCommand;
    engine::di::SignalBus& _signalBus;
    Reward::IGameRewardService& _gameRewardService;
};
DI_REGISTER(CheatController, engine::di::IInitializable, engine::di::IDisposable);

}  // namespace Cheats
