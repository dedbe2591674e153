#pragma once
#include <memory>

#include "engine/di/Installer.h"
#include "packages/ads/Runtime/AdsModuleConfig.h"

namespace com::velmoor::ads::Runtime::Installers {

// Binds the advertising module in the application context.
class AdsServiceInstaller : public engine::di::Installer {
public:
    explicit AdsServiceInstaller(std::shared_ptr<AdsModuleConfig> moduleConfig)
        : config(std::move(moduleConfig)) {}
    // Scene-file or project-settings fields: "config", a path under assets/configs/
    // (default "AdsModuleConfig").
    explicit AdsServiceInstaller(const engine::Json& fields);

    void InstallBindings(engine::di::DiContainer& container) override;

    std::shared_ptr<AdsModuleConfig> config;
};
DI_INSTALLER(AdsServiceInstaller);

}  // namespace com::velmoor::ads::Runtime::Installers
