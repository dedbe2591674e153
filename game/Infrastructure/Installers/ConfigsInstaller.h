#pragma once
#include <memory>
#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/di/Installer.h"

namespace Infrastructure::Installers {

// The configuration assets the game reads, each answering requests for its class.
// Fields name them by path under configs/.
class ConfigsInstaller : public engine::di::Installer {
public:
    explicit ConfigsInstaller(const engine::Json& fields);
    void InstallBindings(engine::di::DiContainer& container) override;

    std::string levelOrdersConfig = "LevelsOrderConfig";
    std::string cameraConfig = "CameraConfig";
    std::string moneyPowerUpConfig = "MoneyPowerUpConfig";
    std::string speedPowerUpConfig = "SpeedPowerUpConfig";
    std::string timePowerUpConfig = "TimePowerUpConfig";
    std::string heroSkinsConfig = "HeroSkinsConfig";

private:
    template <class C>
    static std::shared_ptr<C> Load(const std::string& path, const char* type);
};

}  // namespace Infrastructure::Installers
