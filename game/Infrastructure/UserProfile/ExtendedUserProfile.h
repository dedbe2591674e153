#pragma once
#include <optional>

#include "engine/di/Register.h"
#include "packages/userprofile/UserProfile.h"

namespace Infrastructure::UserProfile {

// The game's profile: the module's profile, and what older versions of the game kept in
// the player record's extra fields.
class ExtendedUserProfile : public com::velmoor::userprofile::UserProfile {
public:
    // The boolean field older versions kept their only sound setting in (the settings have
    // their own record now, which takes it over on its first start).
    static constexpr const char* kSoundOnField = "soundOn";

    DI_INJECT(ExtendedUserProfile(com::velmoor::savesystem::Runtime::Base::DataContainer& dataContainer))
        : com::velmoor::userprofile::UserProfile(dataContainer) {}

    // The old sound switch, when this save has one.
    std::optional<bool> SavedSoundOn() const {
        auto& fields = PlayerData.BooleanFields();
        if (!fields.HasField(kSoundOnField)) return std::nullopt;
        return fields.GetField(kSoundOnField).Value();
    }
};
DI_REGISTER(ExtendedUserProfile);

}  // namespace Infrastructure::UserProfile
