/*
 * Loads the configuration assets while the installer runs and binds the loaded objects under their
 * own classes. The constructor settles the asset paths, InstallBindings passes them one after
 * another to Load, and Load gives back a config or throws. A missing asset therefore stops the
 * installation here instead of surfacing at a later request.
 */
#include "game/Infrastructure/Installers/ConfigsInstaller.h"

#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/di/Register.h"
#include "game/Game/CameraLogic/CameraConfig.h"
#include "game/Game/Levels/LevelsOrderConfig.h"
#include "game/Game/PowerUp/Money/MoneyPowerUpConfig.h"
#include "game/Game/PowerUp/Speed/SpeedPowerUpConfig.h"
#include "game/Game/PowerUp/Times/TimePowerUpConfig.h"
#include "game/Game/Skins/HeroSkinsConfig.h"

namespace Infrastructure::Installers {

using engine::di::DiContainer;

// The member defaults are handed in as fallbacks, so the fields need to name only the paths that
// differ: with just cameraConfig set to "CameraFar", the other five keep their defaults.
ConfigsInstaller::ConfigsInstaller(const engine::Json& fields) {
    levelOrdersConfig = fields.value("levelOrdersConfig", levelOrdersConfig);
    cameraConfig = fields.value("cameraConfig", cameraConfig);
    moneyPowerUpConfig = fields.value("moneyPowerUpConfig", moneyPowerUpConfig);
    speedPowerUpConfig = fields.value("speedPowerUpConfig", speedPowerUpConfig);
    timePowerUpConfig = fields.value("timePowerUpConfig", timePowerUpConfig);
    heroSkinsConfig = fields.value("heroSkinsConfig", heroSkinsConfig);
}

// type serves only the message: a null result for the path "CameraConfig" throws
// "ConfigsInstaller: no CameraConfig at configs/CameraConfig".
template <class C>
std::shared_ptr<C> ConfigsInstaller::Load(const std::string& path, const char* type) {
    auto config = engine::Resources::LoadConfig<C>(path);
    if (!config)
        throw std::runtime_error(std::string("ConfigsInstaller: no ") + type + " at configs/" + path);
    return config;
}

// Class, path and type name are paired by hand; the paths are all plain strings, so the compiler
// cannot notice two that are swapped.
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
    container.Bind<Game::Skins::HeroSkinsConfig>().FromInstance(
        Load<Game::Skins::HeroSkinsConfig>(heroSkinsConfig, "HeroSkinsConfig"));
}

DI_INSTALLER(ConfigsInstaller);

}  // namespace Infrastructure::Installers
