#pragma once
#include <string>

#include "game/Game/Commands/Base/ICommand.h"
#include "game/Game/SceneTransition/SceneTransitionController.h"
#include "packages/ads/Runtime/Services/IAdsService.h"

namespace Game::Commands::Level {

// Leaves the level: asks for an interstitial and reloads "Game" at once, without waiting
// for the advertisement to close.
class BaseLevelCommand : public Base::ICommand {
public:
    // Without an ads service (a build without the ads module) no interstitial is asked for.
    BaseLevelCommand(SceneTransition::SceneTransitionController& sceneTransitionController,
                     com::velmoor::ads::Runtime::Services::IAdsService* adsService)
        : _sceneTransitionController(sceneTransitionController), _adsService(adsService) {}

    void Execute() override;

protected:
    void ShowInterstitial(const std::string& placement);

private:
    SceneTransition::SceneTransitionController& _sceneTransitionController;
    com::velmoor::ads::Runtime::Services::IAdsService* _adsService;
};

}  // namespace Game::Commands::Level
