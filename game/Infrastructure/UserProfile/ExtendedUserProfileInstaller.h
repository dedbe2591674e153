#pragma once
#include "engine/di/Installer.h"
#include "game/Infrastructure/UserProfile/ExtendedUserProfile.h"

namespace Infrastructure::UserProfile {

// Requests for the profile module's UserProfile are answered by the game's profile.
class ExtendedUserProfileInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::DiContainer& container) override {
        container.Bind<com::velmoor::userprofile::UserProfile>().To<ExtendedUserProfile>().AsSingle();
    }
};
DI_INSTALLER(ExtendedUserProfileInstaller);

}  // namespace Infrastructure::UserProfile
