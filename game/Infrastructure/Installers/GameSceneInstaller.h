#pragma once
#include "engine/di/Installer.h"

namespace Infrastructure::Installers {

// The game scene's services, rebuilt at every load of "Game". Hero, object, camera,
// pointer and cheat services are installed by their own installers as they arrive.
class GameSceneInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::DiContainer& container) override;

private:
    void InstallSignals(engine::di::DiContainer& container);
    void InstallWindowsService(engine::di::DiContainer& container);
    void InstallLevelRewardProvider(engine::di::DiContainer& container);
    void InstallLevelCommands(engine::di::DiContainer& container);
    void InstallLevelController(engine::di::DiContainer& container);
    void InstallLateInjector(engine::di::DiContainer& container);
    void InstallLevelServices(engine::di::DiContainer& container);
    void InstallLevelSounds(engine::di::DiContainer& container);
    void SetupGameSceneBootstrapers(engine::di::DiContainer& container);
};

}  // namespace Infrastructure::Installers
