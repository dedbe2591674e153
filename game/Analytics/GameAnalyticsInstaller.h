#pragma once
#include "engine/di/Installer.h"

namespace Analytics {

// The level events: each command with its own payload, and GameAnalytics over them.
class GameAnalyticsInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::DiContainer& container) override;
};
DI_INSTALLER(GameAnalyticsInstaller);

}  // namespace Analytics
