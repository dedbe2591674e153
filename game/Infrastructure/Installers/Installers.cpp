// The application and loading scene installers.
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/di/Register.h"
#include "game/Analytics/GameAnalyticsInstaller.h"
#include "game/Game/CameraLogic/CameraConfig.h"
#include "game/Game/Levels/LevelsOrderConfig.h"
#include "game/Game/PowerUp/Money/MoneyPowerUpConfig.h"
#include "game/Game/PowerUp/Speed/SpeedPowerUpConfig.h"
#include "game/Game/PowerUp/Times/TimePowerUpConfig.h"
#include "game/Infrastructure/Installers/AppInstaller.h"
#include "game/Infrastructure/Installers/ConfigsInstaller.h"
#include "game/Infrastructure/Installers/CoroutineServiceInstaller.h"
#include "game/Infrastructure/Installers/LevelLoaderInstaller.h"
#include "game/Infrastructure/Installers/LoadingSceneInstaller.h"
#include "game/Infrastructure/Loaders/LevelLoader.h"
#include "game/Infrastructure/Loaders/ResourceLoader.h"
#include "game/Infrastructure/Loaders/SceneLoader.h"
#include "game/Infrastructure/Localization/LocalizationService.h"
#include "game/Infrastructure/Services/CoroutineService.h"
#include "game/Infrastructure/Services/PerformanceService.h"
#include "game/Infrastructure/Sound/SoundService.h"
#include "game/Infrastructure/UserProfile/ExtendedUserProfileInstaller.h"
#include "game/Loading/LoadingScreen.h"
#include "game/Reward/Commands/GiveFlyRewardCommand.h"
#include "game/Reward/GameRewardService.h"

namespace Infrastructure::Installers {

using engine::di::DiContainer;
namespace Ads = com::velmoor::ads::Runtime::Ads;

// The steps add to one container and return nothing to each other. LevelLoaderInstaller, defined
// further down among these methods, is not called from here: it is an installer of its own, so it
// can be left out separately.
void AppInstaller::InstallBindings(DiContainer& container) {
    InstallUserProfile(container);
    InstallLocalization(container);
    InstallSceneLoader(container);
    InstallResourceLoader(container);
    InstallPerformanceService(container);
    InstallGameAnalytics(container);
    InstallRewardService(container);
    InstallSoundService(container);
}

// The profile bindings live in their own installer, which writes into this same container;
// LevelLoader takes its UserProfile from the container too.
void AppInstaller::InstallUserProfile(DiContainer& container) {
    container.Install<UserProfile::ExtendedUserProfileInstaller>();
}

void AppInstaller::InstallLocalization(DiContainer& container) {
    // Eager: the language is chosen, and its table read, before the first scene shows.
    container.BindInterfacesAndSelfTo<Localization::LocalizationService>().AsSingle().Eager();
}

// Bound under the interface and not eager: there is nothing to prepare before the first scene
// change is asked for.
void AppInstaller::InstallSceneLoader(DiContainer& container) {
    container.Bind<Loaders::ISceneLoader>().To<Loaders::SceneLoader>().AsSingle();
}

// LevelLoader receives this loader through IResourceLoader to find its level templates, so leaving
// the binding out would leave LevelLoader's constructor without one of its arguments.
void AppInstaller::InstallResourceLoader(DiContainer& container) {
    container.Bind<Loaders::IResourceLoader>().To<Loaders::ResourceLoader>().AsSingle();
}

// Bound as its class alone and not through its interfaces, so the call at start is requested
// explicitly with WithStartHook. Eager, because no other binding here would cause it to be made.
void AppInstaller::InstallPerformanceService(DiContainer& container) {
    container.Bind<Services::PerformanceService>().AsSingle().Eager().WithStartHook();
}

// Runs the analytics installer on this container, which keeps the analytics bindings out of this
// class.
void AppInstaller::InstallGameAnalytics(DiContainer& container) {
    container.Install<Analytics::GameAnalyticsInstaller>();
}

// Both interfaces lead to one LevelLoader. The analytics side reads RandomLevel and
// LoadedLevelNumber from the object that made the pick; a second instance would go on reporting
// its initial values, false and 0.
void LevelLoaderInstaller::InstallBindings(DiContainer& container) {
    container.Bind<Loaders::ILevelLoader, Ads::Analytics::ILevelAnalyticsDataProvider>()
        .To<Loaders::LevelLoader>()
        .AsSingle();
}

// The service is asked for by interface and the command by its class. Neither is eager, so they
// wait for the first request.
void AppInstaller::InstallRewardService(DiContainer& container) {
    container.Bind<Reward::IGameRewardService>().To<Reward::GameRewardService>().AsSingle();
    container.Bind<Reward::Commands::GiveFlyRewardCommand>().AsSingle();
}

void AppInstaller::InstallSoundService(DiContainer& container) {
    // Eager: the sounds load, and the setting applies, before the first scene shows.
    container.BindInterfacesAndSelfTo<Sound::SoundService>().AsSingle().Eager();
}

// Each member is both the fallback and the target, so a path that the fields leave out keeps the
// default from the class declaration.
ConfigsInstaller::ConfigsInstaller(const engine::Json& fields) {
    levelOrdersConfig = fields.value("levelOrdersConfig", levelOrdersConfig);
    cameraConfig = fields.value("cameraConfig", cameraConfig);
    moneyPowerUpConfig = fields.value("moneyPowerUpConfig", moneyPowerUpConfig);
    speedPowerUpConfig = fields.value("speedPowerUpConfig", speedPowerUpConfig);
    timePowerUpConfig = fields.value("timePowerUpConfig", timePowerUpConfig);
}

// Turns a null config into an error that names the class and the path, so that a null pointer is
// never bound and found only when some service reads it.
template <class C>
std::shared_ptr<C> ConfigsInstaller::Load(const std::string& path, const char* type) {
    auto config = engine::Resources::LoadConfig<C>(path);
    if (!config)
        throw std::runtime_error(std::string("ConfigsInstaller: no ") + type + " at configs/" + path);
    return config;
}

// Loading happens here, while bindings are being made, and the first missing asset ends the
// method: if the speed config is absent, the level order, camera and money configs are already
// bound and the time config is never tried.
void ConfigsInstaller::InstallBindings(DiContainer& container) {
    namespace PowerUp = Game::PowerUp;
    container.Bind<Game::Levels::LevelsOrderConfig>().FromInstance(
        Load<Game::Levels::LevelsOrderConfig>(levelOrdersConfig, "LevelsOrderConfig"));
    container.Bind<Game::CameraLogic::CameraConfig>().FromInstance(
        Load<Game::CameraLogic::CameraConfig>(cameraConfig, "CameraConfig"));
    container.Bind<PowerUp::Money::MoneyPowerUpConfig>().FromInstance(
        Load<PowerUp::Money::MoneyPowerUpConfig>(moneyPowerUpConfig, "MoneyPowerUpConfig"));
    container.Bind<PowerUp::Speed::SpeedPowerUpConfig>().FromInstance(
        Load<PowerUp::Speed::SpeedPowerUpConfig>(speedPowerUpConfig, "SpeedPowerUpConfig"));
    container.Bind<PowerUp::Times::TimePowerUpConfig>().FromInstance(
        Load<PowerUp::Times::TimePowerUpConfig>(timePowerUpConfig, "TimePowerUpConfig"));
}

// The service is a component and needs an object to live on, so the container makes one under a
// fixed name. Eager puts that object in place before any plain service wants to run a routine.
void CoroutineServiceInstaller::InstallBindings(DiContainer& container) {
    container.Bind<Services::ICoroutineService>()
        .To<Services::CoroutineService>()
        .FromNewComponentOnNewGameObject()
        .WithGameObjectName("CoroutineService")
        .AsSingle()
        .Eager();
}

// The screen is looked up among the scene's objects and not created, so the loading scene must
// contain a LoadingScreen. Binding its interfaces as well lets callers depend on those instead of
// the class.
void LoadingSceneInstaller::InstallBindings(DiContainer& container) {
    container.BindInterfacesAndSelfTo<Loading::LoadingScreen>().FromComponentInHierarchy().AsSingle();
}

// An installer class defined in this file needs its own line here; defining InstallBindings alone
// does not register it.
DI_INSTALLER(AppInstaller);
DI_INSTALLER(ConfigsInstaller);
DI_INSTALLER(CoroutineServiceInstaller);
DI_INSTALLER(LevelLoaderInstaller);
DI_INSTALLER(LoadingSceneInstaller);

}  // namespace Infrastructure::Installers
