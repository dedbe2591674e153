#pragma once
#include "engine/di/Register.h"
#include "packages/userprofile/UserProfile.h"

namespace Infrastructure::UserProfile {

// The game's profile. It adds nothing yet; game-specific profile facts go here.
class ExtendedUserProfile : public com::velmoor::userprofile::UserProfile {
public:
    DI_INJECT(ExtendedUserProfile(com::velmoor::savesystem::Runtime::Base::DataContainer& dataContainer))
        : com::velmoor::userprofile::UserProfile(dataContainer) {}
};
DI_REGISTER(ExtendedUserProfile);

}  // namespace Infrastructure::UserProfile
