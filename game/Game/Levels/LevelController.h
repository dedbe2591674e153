#pragma once
#include "engine/async/Task.h"
#include "engine/di/Register.h"
#include "engine/di/SignalBus.h"
#include "game/Analytics/GameAnalytics.h"
#include "game/Game/Commands/Level/NextLevelCommand.h"
#include "game/Game/Commands/Level/RestartLevelCommand.h"
#include "game/Game/Commands/Level/SkipLevelCommand.h"
#include "game/Game/Levels/Progress/LevelProgress.h"
#include "game/Game/Levels/Stars/ILevelStarsService.h"
#include "game/Game/Levels/Times/ILevelTimeService.h"
#include "game/GameInput/IInputService.h"
#include "game/Infrastructure/LateInjection/ILateInjector.h"
#include "game/Infrastructure/Loaders/ILevelLoader.h"
#include "game/Reward/ILevelRewardProvider.h"
#include "packages/windows/Runtime/Windows/IWindowService.h"

namespace Game::Levels {

// Drives one level per load of the game scene: loads and wires it, starts it, and
// answers a win, a loss, next, restart and skip. It keeps no state of its own; the
// timer, the input, the windows and the level progress (over the profile) hold it. Its sequences belong to
// the scene, so a victory wait or a window request still pending when the scene goes is dropped with it.
class LevelController {
public:
    static constexpr int kVictoryWindowDelayMs = 2000;

    DI_INJECT(LevelController(
        Infrastructure::Loaders::ILevelLoader& levelLoader,
        Infrastructure::LateInjection::ILateInjector& lateInjector,
        com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
        GameInput::IInputService& inputService, engine::di::SignalBus& signalBus,
        Reward::ILevelRewardProvider& levelRewardProvider, Stars::ILevelStarsService& levelStarsService,
        Times::ILevelTimeService& levelTimeService, Commands::Level::NextLevelCommand& nextLevelCommand,
        Commands::Level::SkipLevelCommand& skipLevelCommand,
        Commands::Level::RestartLevelCommand& restartLevelCommand, Progress::LevelProgress& levelProgress,
        Analytics::GameAnalytics& gameAnalytics));

    void Initialize();
    void StartLevel();
    void Dispose();

private:
    engine::Task<> PreloadLevel();
    void RunGameLogic();
    void VictoryLevelSignalListener();
    void FailLevelSignalListener();
    void NextLevelSignalListener();
    void SkipLevelSignalListener();
    void RestartLevelSignalListener();
    engine::Task<> Victory();
    engine::Task<> Fail();

    Infrastructure::Loaders::ILevelLoader& _levelLoader;
    Infrastructure::LateInjection::ILateInjector& _lateInjector;
    com::velmoor::windows::Runtime::Windows::IWindowService& _windowService;
    GameInput::IInputService& _inputService;
    engine::di::SignalBus& _signalBus;
    Reward::ILevelRewardProvider& _levelRewardProvider;
    Stars::ILevelStarsService& _levelStarsService;
    Times::ILevelTimeService& _levelTimeService;
    Commands::Level::NextLevelCommand& _nextLevelCommand;
    Commands::Level::SkipLevelCommand& _skipLevelCommand;
    Commands::Level::RestartLevelCommand& _restartLevelCommand;
    Progress::LevelProgress& _levelProgress;
    Analytics::GameAnalytics& _gameAnalytics;
};
DI_REGISTER(LevelController);

}  // namespace Game::Levels
