#pragma once
#include "engine/di/Installer.h"
#include "packages/userprofile/UserProfile.h"

namespace com::velmoor::userprofile {

// Binds UserProfile to itself, single. A game with its own profile class binds that instead.
class UserProfileInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::DiContainer& container) override {
        container.Bind<UserProfile>().AsSingle();
    }
};
DI_INSTALLER(UserProfileInstaller);

}  // namespace com::velmoor::userprofile
