#pragma once
#include "engine/di/Installer.h"
#include "game/Infrastructure/UserProfile/ExtendedUserProfile.h"

namespace Infrastructure::UserProfile {

// Requests for the profile module's UserProfile are answered by the game's profile, the
// same instance game code asks for by its own class.
class ExtendedUserProfileInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::DiContainer& container) override {
        container.Bind<com::velmoor::userprofile::UserProfile, ExtendedUserProfile>()
            .To<ExtendedUserProfile>()
            .AsSingle();
    }
};
DI_INSTALLER(ExtendedUserProfileInstaller);

}  // namespace Infrastructure::UserProfile
