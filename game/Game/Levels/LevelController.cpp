/*
 * Turns the level signals of the scene into ordered calls on the level services. Initialize
 * subscribes first and then begins loading, which hands the loaded level's reward and star limits
 * to their services. StartLevel is a separate entry that sets the clock running. A win or a loss
 * stops that clock before anything is reported or shown, while next and skip move the progress
 * before their command runs. Dispose has to mirror Initialize, as the bus holds handlers into this
 * object.
 */
#include "game/Game/Levels/LevelController.h"

#include "engine/core/Log.h"
#include "game/Game/Levels/GameLevel.h"
#include "game/Game/Levels/LevelLoadErrorView.h"
#include "game/Infrastructure/Loaders/LevelLoadError.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/UI/Windows/FailWindow.h"
#include "game/UI/Windows/VictoryWindow.h"

namespace Game::Levels {

using namespace Infrastructure::Signals;

// Keeps references only, so everything passed in must outlive the controller. Nothing is
// subscribed or loaded until Initialize.
LevelController::LevelController(Infrastructure::Loaders::ILevelLoader& levelLoader,
                                 Infrastructure::LateInjection::ILateInjector& lateInjector,
                                 com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
                                 GameInput::IInputService& inputService, engine::di::SignalBus& signalBus,
                                 Reward::ILevelRewardProvider& levelRewardProvider,
                                 Stars::ILevelStarsService& levelStarsService,
                                 Times::ILevelTimeService& levelTimeService,
                                 Commands::Level::NextLevelCommand& nextLevelCommand,
                                 Commands::Level::SkipLevelCommand& skipLevelCommand,
                                 Commands::Level::RestartLevelCommand& restartLevelCommand,
                                 Progress::LevelProgress& levelProgress,
                                 Analytics::GameAnalytics& gameAnalytics)
    : _levelLoader(levelLoader),
      _lateInjector(lateInjector),
      _windowService(windowService),
      _inputService(inputService),
      _signalBus(signalBus),
      _levelRewardProvider(levelRewardProvider),
      _levelStarsService(levelStarsService),
      _levelTimeService(levelTimeService),
      _nextLevelCommand(nextLevelCommand),
      _skipLevelCommand(skipLevelCommand),
      _restartLevelCommand(restartLevelCommand),
      _levelProgress(levelProgress),
      _gameAnalytics(gameAnalytics) {}

void LevelController::Initialize() {
    _signalBus.Subscribe<NextLevelSignal>(this, &LevelController::NextLevelSignalListener);
    _signalBus.Subscribe<VictoryLevelSignal>(this, &LevelController::VictoryLevelSignalListener);
    _signalBus.Subscribe<FailLevelSignal>(this, &LevelController::FailLevelSignalListener);
    _signalBus.Subscribe<SkipLevelSignal>(this, &LevelController::SkipLevelSignalListener);
    _signalBus.Subscribe<RestartLevelSignal>(this, &LevelController::RestartLevelSignalListener);
    // The task is not awaited, so a return from Initialize does not mean that the level is loaded.
    PreloadLevel().Forget();
}

void LevelController::StartLevel() {
    _gameAnalytics.SendStartLevelEvent();
    RunGameLogic();
}

// Each subscription made in Initialize is taken back here. A signal added there needs its line
// here too, or the bus would go on calling a controller that is gone.
void LevelController::Dispose() {
    _signalBus.Unsubscribe<NextLevelSignal>(this, &LevelController::NextLevelSignalListener);
    _signalBus.Unsubscribe<VictoryLevelSignal>(this, &LevelController::VictoryLevelSignalListener);
    _signalBus.Unsubscribe<FailLevelSignal>(this, &LevelController::FailLevelSignalListener);
    _signalBus.Unsubscribe<SkipLevelSignal>(this, &LevelController::SkipLevelSignalListener);
    _signalBus.Unsubscribe<RestartLevelSignal>(this, &LevelController::RestartLevelSignalListener);
}

// Load has to report failure by throwing LevelLoadError, since the pointer it returns is used as
// it is. Other exception types are not handled here.
engine::Task<> LevelController::PreloadLevel() {
    GameLevel* level = nullptr;
    try {
        level = co_await _levelLoader.Load();
    } catch (const Infrastructure::Loaders::LevelLoadError& e) {
        // A broken level order or a missing level must not leave the player guessing.
        LevelLoadErrorView::Show(e.what());
        // Leaves before the injection and both setters, so after a failed load the reward and star
        // services keep whatever they had.
        co_return;
    }
    _lateInjector.Inject(level->gameObject());
    _levelRewardProvider.SetReward(level->reward);
    _levelStarsService.SetConfig(level->stars);
}

void LevelController::RunGameLogic() {
    _levelTimeService.Run(true);
}

void LevelController::VictoryLevelSignalListener() {
    // The listener returns to the bus while the sequence waits for its delay and window.
    Victory().Forget();
}

// The order matters. The clock stops first, so the two-second wait is not counted: a win at 41.5 s
// is still logged as 41.5 s. Both reads of Stars() come after the stop as well. The win is
// recorded before the first co_await, so it is kept even when the scene goes during the wait and
// the window never opens.
engine::Task<> LevelController::Victory() {
    _inputService.EnableJoystick(false);
    _levelTimeService.Run(false);
    // The level's own clock, the number star thresholds are tuned against by play.
    engine::Log::Info("Level won in {:.2f} s with {} of 3 stars", _levelTimeService.CurrentTime(),
                      _levelStarsService.Stars());
    _gameAnalytics.SendFinishLevelEvent("win", 1.0f);
    _levelProgress.RecordWin(_levelStarsService.Stars());
    co_await engine::Delay(kVictoryWindowDelayMs);
    co_await _windowService.Show<UI::Windows::VictoryWindow>();
}

void LevelController::FailLevelSignalListener() {
    Fail().Forget();
}

// Unlike Victory, this records nothing in the progress and requests its window without a delay.
engine::Task<> LevelController::Fail() {
    _levelTimeService.Run(false);
    _gameAnalytics.SendFinishLevelEvent("lose", 1.0f);
    co_await _windowService.Show<UI::Windows::FailWindow>();
}

void LevelController::NextLevelSignalListener() {
    // The level index rises by one, except after a replay, which returns to it.
    _levelProgress.Next();
    // Runs after the progress has moved, so whatever the command reads from it is already the new
    // position. Skipping keeps the same order.
    _nextLevelCommand.Execute();
}

void LevelController::SkipLevelSignalListener() {
    _levelProgress.Skip();
    _skipLevelCommand.Execute();
}

// The progress is left untouched here, so a restart does not move the player along the level
// order.
void LevelController::RestartLevelSignalListener() {
    _restartLevelCommand.Execute();
}

}  // namespace Game::Levels
