/*
 * Asks for an interstitial under the skip placement, then loads the same scene as a restart; which
 * level comes up is not decided here.
 */
#pragma once
#include "engine/di/Register.h"
#include "game/Game/Commands/Level/BaseLevelCommand.h"

namespace Game::Commands::Level {

class SkipLevelCommand : public BaseLevelCommand {
public:
    static constexpr const char* kPlacement = "skip_level";

    DI_INJECT(SkipLevelCommand(SceneTransition::SceneTransitionController& sceneTransitionController,
                               com::velmoor::ads::Runtime::Services::IAdsService* adsService))
        : BaseLevelCommand(sceneTransitionController, adsService) {}

    void Execute() override {
        ShowInterstitial(kPlacement);
        // Without this explicit base call the advertisement would be requested but no scene would
        // load.
        BaseLevelCommand::Execute();
    }
};
DI_REGISTER(SkipLevelCommand, Base::ICommand);

}  // namespace Game::Commands::Level
