/*
 * Fills the game scene's container with the services a level needs and, last of all, the bootstrap
 * that starts the level. Signals and windows come from nested installers that write into the same
 * container, while the rest is bound here step by step. The order of the eager bindings matters:
 * services that listen to the level or to each other are bound ahead of what they depend on
 * hearing. The level itself is not bound; its components get their services later through
 * ILateInjector.
 */
#include "game/Infrastructure/Installers/GameSceneInstaller.h"

#include "engine/di/Register.h"
#include "game/Game/Bootstrap/GameSceneBootstrap.h"
#include "game/Game/Characters/HeroSwitchService.h"
#include "game/Game/Characters/HeroesEventsService.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/Commands/Level/PlayLevelCommand.h"
#include "game/Game/Environment/Services/FollowPointerService.h"
#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"
#include "game/Game/InteractiveObjects/Services/NecessaryObjectsEvents.h"
#include "game/Game/Levels/LevelController.h"
#include "game/Game/Levels/Stars/LevelStarsService.h"
#include "game/Game/Levels/Times/LevelTimeService.h"
#include "game/Game/PowerUp/Money/CollectedCoins.h"
#include "game/Game/Services/PauseService.h"
#include "game/Game/Sound/LevelSounds.h"
#include "game/Infrastructure/LateInjection/LateInjector.h"
#include "game/Infrastructure/Signals/SignalsInstaller.h"
#include "game/Infrastructure/Windows/WindowsServiceInstaller.h"
#include "game/Reward/LevelRewardProvider.h"

namespace Infrastructure::Installers {

using engine::di::DiContainer;

// The bootstrap step stays at the end, because it loads the level and the eager services have to
// be listening by then. A new eager service that must hear heroes register belongs in a step above
// it.
void GameSceneInstaller::InstallBindings(DiContainer& container) {
    InstallSignals(container);
    InstallWindowsService(container);
    InstallLevelRewardProvider(container);
    InstallLevelCommands(container);
    InstallLevelController(container);
    InstallLateInjector(container);
    InstallLevelServices(container);
    InstallLevelSounds(container);
    SetupGameSceneBootstrapers(container);
}

void GameSceneInstaller::InstallSignals(DiContainer& container) {
    container.Install<Signals::SignalsInstaller>();
}

void GameSceneInstaller::InstallWindowsService(DiContainer& container) {
    container.Install<Windows::WindowsServiceInstaller>();
}

// Bound under its interface, so another provider can be put in by changing this binding alone,
// without touching the code that asks for it.
void GameSceneInstaller::InstallLevelRewardProvider(DiContainer& container) {
    container.Bind<Reward::ILevelRewardProvider>().To<Reward::LevelRewardProvider>().AsSingle();
}

// The commands are bound as concrete classes, so a caller asks for the exact command it runs. They
// are not eager, as they have nothing to do until someone wants them.
void GameSceneInstaller::InstallLevelCommands(DiContainer& container) {
    container.Bind<Game::Commands::Level::NextLevelCommand>().AsSingle();
    container.Bind<Game::Commands::Level::RestartLevelCommand>().AsSingle();
    container.Bind<Game::Commands::Level::SkipLevelCommand>().AsSingle();
    container.Bind<Game::Commands::Level::PlayLevelCommand>().AsSingle();
}

void GameSceneInstaller::InstallLevelController(DiContainer& container) {
    // Not with its interfaces: the bootstrap calls its start and dispose.
    container.Bind<Game::Levels::LevelController>().AsSingle();
}

// Bound in the scene's own container and not the application's, because LateInjector keeps the
// container it is given and must reach the services installed here.
void GameSceneInstaller::InstallLateInjector(DiContainer& container) {
    container.Bind<LateInjection::ILateInjector>().To<LateInjection::LateInjector>().AsSingle().Eager();
}

void GameSceneInstaller::InstallLevelServices(DiContainer& container) {
    container.Bind<Game::Services::IPauseService>().To<Game::Services::PauseService>().AsSingle().Eager();
    // The registry's subscribers start before the bootstrap loads the level, so they hear
    // every hero register.
    container.BindInterfacesAndSelfTo<Game::Characters::LevelHeroes>().AsSingle().Eager();
    container.BindInterfacesAndSelfTo<Game::InteractiveObjects::Services::NecessaryLevelObjects>()
        .AsSingle()
        .Eager();
    container.BindInterfacesAndSelfTo<Game::InteractiveObjects::Services::NecessaryObjectsEvents>()
        .AsSingle()
        .Eager();
    // The hero services follow LevelHeroes, the registry bound above, and still come before the
    // bootstrap.
    container.BindInterfacesAndSelfTo<Game::Characters::HeroSwitchService>().AsSingle().Eager();
    container.BindInterfacesAndSelfTo<Game::Characters::HeroesEventsService>().AsSingle().Eager();
    // The timer before the stars, so the stars read the time of the same frame.
    container.BindInterfacesAndSelfTo<Game::Levels::Times::LevelTimeService>().AsSingle().Eager();
    container.BindInterfacesAndSelfTo<Game::Levels::Stars::LevelStarsService>().AsSingle().Eager();
    // Not eager, unlike its neighbours. It is single within this container, which is rebuilt with
    // the scene, so the next load of the scene starts with a new one.
    container.Bind<Game::PowerUp::Money::CollectedCoins>().AsSingle();
    // Its arrow comes from FollowPointerInstaller, which runs in this scene too.
    container.BindInterfacesAndSelfTo<Game::Environment::Services::FollowPointerService>().AsSingle().Eager();
}

// Bound after the level services and ahead of the bootstrap, so the sounds are in place before the
// level loads.
void GameSceneInstaller::InstallLevelSounds(DiContainer& container) {
    container.BindInterfacesAndSelfTo<Game::Sound::LevelSounds>().AsSingle().Eager();
}

// Eager, since making the bootstrap is what gets the level going without anyone asking for it.
// Moving this binding up would let the level load before the services bound after it exist.
void GameSceneInstaller::SetupGameSceneBootstrapers(DiContainer& container) {
    container.BindInterfacesAndSelfTo<Game::Bootstrap::GameSceneBootstrap>().AsSingle().Eager();
}

DI_INSTALLER(GameSceneInstaller);

}  // namespace Infrastructure::Installers
