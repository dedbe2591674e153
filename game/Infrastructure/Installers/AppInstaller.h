/*
 * Declares the installer that fills the application container, with the work split into private
 * steps that take the container as an argument, so the installer carries no state of its own
 * between them.
 */
#pragma once
#include <string>

#include "engine/assets/FieldCodec.h"
#include "engine/di/Installer.h"

namespace Infrastructure::Installers {

// The application context's own services.
class AppInstaller : public engine::di::Installer {
public:
    // The public way in; a private step below has no effect until this method calls it.
    void InstallBindings(engine::di::DiContainer& container) override;

private:
    void InstallUserProfile(engine::di::DiContainer& container);
    void InstallSceneLoader(engine::di::DiContainer& container);
    void InstallResourceLoader(engine::di::DiContainer& container);
    void InstallPerformanceService(engine::di::DiContainer& container);
    void InstallGameAnalytics(engine::di::DiContainer& container);
    void InstallRewardService(engine::di::DiContainer& container);
    void InstallSoundService(engine::di::DiContainer& container);
    void InstallLevelProgress(engine::di::DiContainer& container);
    void InstallHeroSkins(engine::di::DiContainer& container);
};

}  // namespace Infrastructure::Installers
