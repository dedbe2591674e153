/*
 * Loads the game scene and forwards interstitial requests; the empty callback drops the result, so
 * nothing here depends on it.
 */
#include "game/Game/Commands/Level/BaseLevelCommand.h"

#include "game/Infrastructure/Scenes.h"

namespace Game::Commands::Level {

void BaseLevelCommand::Execute() {
    _sceneTransitionController.LoadScene(Infrastructure::Scenes::Game);
}

void BaseLevelCommand::ShowInterstitial(const std::string& placement) {
    if (_adsService) _adsService->ShowInterstitial(placement, [](bool) {});
}

}  // namespace Game::Commands::Level
