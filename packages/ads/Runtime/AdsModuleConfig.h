#pragma once
#include <cstdint>
#include <string>

#include "engine/assets/ConfigAsset.h"

namespace com::velmoor::ads::Runtime {

// The advertising module's settings (assets/configs/AdsModuleConfig.json). Every value
// comes from the asset; an absent one reads as empty, 0 or false.
class AdsModuleConfig : public engine::ConfigAsset {
public:
    static constexpr const char* kAssetPath = "AdsModuleConfig";

    // Handed to the SDK before it starts; a setting, never logged.
    std::string AdapterSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;  // no banners are shown yet
    // Seconds after an interstitial, or after a rewarded ad, before the next interstitial.
    int32_t timeBetweenInterstitials{};
    // Interstitials only once the player's level number (1-based) is above this.
    int32_t adsStartedLevel{};
    bool interstitialModuleEnabled{};
    bool rewardedModuleEnabled{};
};

}  // namespace com::velmoor::ads::Runtime
