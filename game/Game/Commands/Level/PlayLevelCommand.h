#pragma once
#include "engine/di/Register.h"
#include "game/Game/Commands/Level/BaseLevelCommand.h"

namespace Game::Commands::Level {

// Leaves the level for one the player picked on the levels screen; the level progress has
// been told which.
class PlayLevelCommand : public BaseLevelCommand {
public:
    static constexpr const char* kPlacement = "play_level";

    DI_INJECT(PlayLevelCommand(SceneTransition::SceneTransitionController& sceneTransitionController,
                               com::velmoor::ads::Runtime::Services::IAdsService* adsService))
        : BaseLevelCommand(sceneTransitionController, adsService) {}

    void Execute() override {
        ShowInterstitial(kPlacement);
        BaseLevelCommand::Execute();
    }
};
DI_REGISTER(PlayLevelCommand, Base::ICommand);

}  // namespace Game::Commands::Level
