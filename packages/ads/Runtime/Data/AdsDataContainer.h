#pragma once
#include <cstdint>
#include <string_view>

#include "packages/savesystem/Runtime/Base/SaveableBase.h"

namespace com::velmoor::ads::Runtime::Data {

// The advertising module's saved state: when the next interstitial may be shown.
class AdsDataContainer : public savesystem::Runtime::Base::SaveableBase {
public:
    static constexpr std::string_view kTypeTag =
        "com.velmoor.ads.Runtime.Data.AdsDataContainer, com.velmoor.ads";
    std::string_view TypeTag() const override { return kTypeTag; }
    // The ads' pacing, not the player's progress: a reset must not bring the next ad forward.
    bool HoldsProgress() const override { return false; }

    // Whole seconds since 1970-01-01 UTC; 0 until the first interstitial.
    int32_t NextShowInterTime() const { return _nextShowInterTime; }
    void SetNextInterTime(int32_t nextTime) { _nextShowInterTime = nextTime; }

protected:
    void WriteMembers(savesystem::Runtime::Base::Json& object) const override;
    void ReadMembers(const savesystem::Runtime::Base::Json& object) override;

private:
    int32_t _nextShowInterTime = 0;
};

}  // namespace com::velmoor::ads::Runtime::Data
