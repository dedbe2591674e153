#pragma once
#include <cstdint>
#include <string>

#include "engine/assets/ConfigAsset.h"

namespace sdk::mediation {

// How the sandbox SDK behaves: assets/configs/sdk/Mediation.json, or set by tests.
// Times are real (unscaled) milliseconds; rates are probabilities in 0..1.
class MediationConfig : public engine::ConfigAsset {
public:
    static constexpr const char* kAssetPath = "sdk/Mediation";

    int32_t initDelayMs = 500;
    int32_t loadLatencyMs = 300;
    // Probability that a load fills (succeeds).
    float fillRate = 1.0f;
    // Probability that showing a loaded ad fails.
    float displayFailureRate = 0.0f;
    int32_t seed = 1;
    // How long an ad plays; a rewarded ad grants its reward when this has passed.
    int32_t interstitialDurationMs = 5000;
    int32_t rewardedDurationMs = 15000;
    // An interstitial's close button works from this point on; a rewarded ad can always be
    // closed, which forfeits the reward until its time is up.
    int32_t interstitialCloseDelayMs = 2000;
    std::string rewardLabel = "reward";
    int32_t rewardAmount = 1;
};

}  // namespace sdk::mediation
