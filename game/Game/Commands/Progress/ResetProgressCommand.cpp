#include "game/Game/Commands/Progress/ResetProgressCommand.h"

#include "game/Infrastructure/Scenes.h"

namespace Game::Commands::Progress {

void ResetProgressCommand::Execute() {
    // Memory is reset whether or not the files took it: the save at the next focus loss
    // tries again, and the player who asked for a fresh start gets one now.
    _dataContainer.ResetProgress();
    // The reset comes from the paused game: the new level must not start stopped.
    _pauseService.Run();
    _sceneTransitionController.LoadScene(Infrastructure::Scenes::Game);
}

}  // namespace Game::Commands::Progress
