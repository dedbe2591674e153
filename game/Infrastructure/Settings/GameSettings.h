#pragma once
#include <optional>
#include <string_view>

#include "packages/savesystem/Runtime/Base/SaveableBase.h"

namespace Infrastructure::Settings {

// The player's settings (GameSettings.sav): sound effects and music, each on or off with a
// volume. Not progress: a progress reset keeps them. A value the file does not hold stays
// empty, so the sound service can take it from what an older save kept instead.
class GameSettings : public com::velmoor::savesystem::Runtime::Base::SaveableBase {
public:
    static constexpr std::string_view kTypeTag = "Infrastructure.Settings.GameSettings, Lanternfall";
    std::string_view TypeTag() const override { return kTypeTag; }
    bool HoldsProgress() const override { return false; }

    std::optional<bool> effectsOn;
    std::optional<bool> musicOn;
    // 0..1; a saved value outside is clamped, a NaN ignored.
    std::optional<float> effectsVolume;
    std::optional<float> musicVolume;

protected:
    void WriteMembers(com::velmoor::savesystem::Runtime::Base::Json& object) const override;
    void ReadMembers(const com::velmoor::savesystem::Runtime::Base::Json& object) override;
};

}  // namespace Infrastructure::Settings
