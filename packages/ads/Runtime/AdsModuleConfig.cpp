/*
 * Registers the advertising settings with the engine's config system, tying each asset key to a
 * field of AdsModuleConfig.
 */
#include "packages/ads/Runtime/AdsModuleConfig.h"

#include "engine/assets/ComponentRegistry.h"

namespace com::velmoor::ads::Runtime {
namespace {

// The strings must match the asset's keys, including their mixed capitalisation; a key that is not
// found leaves its field empty, 0 or false.
const engine::ConfigRegistration<AdsModuleConfig> kAdsModuleConfig("AdsModuleConfig", [](auto& type) {
    type.Field("AdapterSdkKey", &AdsModuleConfig::AdapterSdkKey);
    type.Field("InterstitialAdUnitId", &AdsModuleConfig::InterstitialAdUnitId);
    type.Field("RewardedAdUnitId", &AdsModuleConfig::RewardedAdUnitId);
    type.Field("BannerAdUnitId", &AdsModuleConfig::BannerAdUnitId);
    type.Field("timeBetweenInterstitials", &AdsModuleConfig::timeBetweenInterstitials);
    type.Field("adsStartedLevel", &AdsModuleConfig::adsStartedLevel);
    type.Field("interstitialModuleEnabled", &AdsModuleConfig::interstitialModuleEnabled);
    type.Field("rewardedModuleEnabled", &AdsModuleConfig::rewardedModuleEnabled);
});

}  // namespace
}  // namespace com::velmoor::ads::Runtime
