#pragma once
#include "engine/di/Register.h"
#include "game/Game/Commands/Base/ICommand.h"
#include "game/Game/SceneTransition/SceneTransitionController.h"
#include "game/Game/Services/IPauseService.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"

namespace Game::Commands::Progress {

// Starts the game over: every progress record goes back to its defaults as one save point
// (the settings stay), and the player is taken to the first level. No interstitial: the
// player asked for a fresh start, not for the next level.
class ResetProgressCommand : public Base::ICommand {
public:
    DI_INJECT(ResetProgressCommand(com::velmoor::savesystem::Runtime::Base::DataContainer& dataContainer,
                                   SceneTransition::SceneTransitionController& sceneTransitionController,
                                   Services::IPauseService& pauseService))
        : _dataContainer(dataContainer),
          _sceneTransitionController(sceneTransitionController),
          _pauseService(pauseService) {}

    void Execute() override;

private:
    com::velmoor::savesystem::Runtime::Base::DataContainer& _dataContainer;
    SceneTransition::SceneTransitionController& _sceneTransitionController;
    Services::IPauseService& _pauseService;
};
DI_REGISTER(ResetProgressCommand, Base::ICommand);

}  // namespace Game::Commands::Progress
