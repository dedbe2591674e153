#include "game/Infrastructure/Installers/AppInstaller.h"

#include "engine/di/Register.h"
#include "game/Analytics/GameAnalyticsInstaller.h"
#include "game/Game/Levels/Progress/LevelProgress.h"
#include "game/Game/Skins/HeroSkinService.h"
#include "game/Infrastructure/Loaders/ResourceLoader.h"
#include "game/Infrastructure/Loaders/SceneLoader.h"
#include "game/Infrastructure/Services/PerformanceService.h"
#include "game/Infrastructure/Sound/SoundService.h"
#include "game/Infrastructure/UserProfile/ExtendedUserProfileInstaller.h"
#include "game/Reward/Commands/GiveFlyRewardCommand.h"
#include "game/Reward/GameRewardService.h"

namespace Infrastructure::Installers {

using engine::di::DiContainer;

void AppInstaller::InstallBindings(DiContainer& container) {
    InstallUserProfile(container);
    InstallSceneLoader(container);
    InstallResourceLoader(container);
    InstallPerformanceService(container);
    InstallGameAnalytics(container);
    InstallRewardService(container);
    InstallSoundService(container);
    InstallLevelProgress(container);
    InstallHeroSkins(container);
}

void AppInstaller::InstallUserProfile(DiContainer& container) {
    container.Install<UserProfile::ExtendedUserProfileInstaller>();
}

void AppInstaller::InstallSceneLoader(DiContainer& container) {
    container.Bind<Loaders::ISceneLoader>().To<Loaders::SceneLoader>().AsSingle();
}

void AppInstaller::InstallResourceLoader(DiContainer& container) {
    container.Bind<Loaders::IResourceLoader>().To<Loaders::ResourceLoader>().AsSingle();
}

void AppInstaller::InstallPerformanceService(DiContainer& container) {
    container.Bind<Services::PerformanceService>().AsSingle().Eager().WithStartHook();
}

void AppInstaller::InstallGameAnalytics(DiContainer& container) {
    container.Install<Analytics::GameAnalyticsInstaller>();
}

void AppInstaller::InstallRewardService(DiContainer& container) {
    container.Bind<Reward::IGameRewardService>().To<Reward::GameRewardService>().AsSingle();
    container.Bind<Reward::Commands::GiveFlyRewardCommand>().AsSingle();
}

void AppInstaller::InstallSoundService(DiContainer& container) {
    // Eager: the sounds load, and the setting applies, before the first scene shows.
    container.BindInterfacesAndSelfTo<Sound::SoundService>().AsSingle().Eager();
}

void AppInstaller::InstallLevelProgress(DiContainer& container) {
    // Eager: its record is registered with the other saves from the start, so a save (or a
    // reset of the saved records) always covers it.
    container.Bind<Game::Levels::Progress::LevelProgress>().AsSingle().Eager();
}

void AppInstaller::InstallHeroSkins(DiContainer& container) {
    // Eager: the skins record is registered with the save system from the start of the run.
    container.Bind<Game::Skins::HeroSkinService>().AsSingle().Eager();
}

DI_INSTALLER(AppInstaller);

}  // namespace Infrastructure::Installers
