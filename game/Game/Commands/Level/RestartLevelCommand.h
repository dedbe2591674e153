/*
 * Requests an interstitial under its own placement, then runs the base Execute to load the game
 * scene.
 */
#pragma once
#include "engine/di/Register.h"
#include "game/Game/Commands/Level/BaseLevelCommand.h"

namespace Game::Commands::Level {

class RestartLevelCommand : public BaseLevelCommand {
public:
    static constexpr const char* kPlacement = "restart_level";

    DI_INJECT(RestartLevelCommand(SceneTransition::SceneTransitionController& sceneTransitionController,
                                  com::velmoor::ads::Runtime::Services::IAdsService* adsService))
        : BaseLevelCommand(sceneTransitionController, adsService) {}

    void Execute() override {
        // The request comes before the scene load starts; the base Execute itself asks for no
        // advertisement.
        ShowInterstitial(kPlacement);
        BaseLevelCommand::Execute();
    }
};
DI_REGISTER(RestartLevelCommand, Base::ICommand);

}  // namespace Game::Commands::Level
