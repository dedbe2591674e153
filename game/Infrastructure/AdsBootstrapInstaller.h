#pragma once
#include "engine/di/Installer.h"

namespace Infrastructure {

// Runs once per run (the application context): the ads bootstrapper on its own object,
// made as soon as the container starts.
class AdsBootstrapInstaller : public engine::di::Installer {
public:
    AdsBootstrapInstaller() = default;
    explicit AdsBootstrapInstaller(const engine::Json&) {}
    void InstallBindings(engine::di::DiContainer& container) override;
};
DI_INSTALLER(AdsBootstrapInstaller);

}  // namespace Infrastructure
