#pragma once
#include <string>

#include "engine/assets/PrefabRef.h"
#include "engine/di/Installer.h"

namespace com::velmoor::analytics {

// Binds the analytics module in the application context: the app-metrics SDK object,
// the service, every network, and the social network's buffer and flusher.
class AnalyticsServiceInstaller : public engine::di::Installer {
public:
    AnalyticsServiceInstaller() = default;
    // Scene-file or project-settings fields: "AppmetrikaApiKey" and "appmetrikaPrefab" (a
    // resource path).
    explicit AnalyticsServiceInstaller(const engine::Json& fields);

    void InstallBindings(engine::di::DiContainer& container) override;

    // The app-metrics SDK's API key: a setting, never logged.
    std::string AppmetrikaApiKey;
    engine::PrefabRef<engine::GameObject> appmetrikaPrefab;
    // A template given directly (tests, code-built scenes); used when set.
    const engine::GameObject* appmetrikaTemplate = nullptr;
};
DI_INSTALLER(AnalyticsServiceInstaller);

}  // namespace com::velmoor::analytics
