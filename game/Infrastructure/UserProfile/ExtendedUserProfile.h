#pragma once
#include "engine/di/Register.h"
#include "packages/userprofile/UserProfile.h"

namespace Infrastructure::UserProfile {

// The game's profile: the module's profile plus the game's own settings, kept in the
// player record's extra fields.
class ExtendedUserProfile : public com::velmoor::userprofile::UserProfile {
public:
    // The boolean field of the sound setting; a profile without it has sound on.
    static constexpr const char* kSoundOnField = "soundOn";

    DI_INJECT(ExtendedUserProfile(com::velmoor::savesystem::Runtime::Base::DataContainer& dataContainer))
        : com::velmoor::userprofile::UserProfile(dataContainer) {}

    bool IsSoundOn() const {
        auto& fields = PlayerData.BooleanFields();
        return !fields.HasField(kSoundOnField) || fields.GetField(kSoundOnField).Value();
    }
    void SetSoundOn(bool on) {
        auto& fields = PlayerData.BooleanFields();
        if (fields.HasField(kSoundOnField))
            fields.GetField(kSoundOnField).SetValue(on);
        else
            fields.AddField(kSoundOnField, on);
    }
};
DI_REGISTER(ExtendedUserProfile);

}  // namespace Infrastructure::UserProfile
