/*
 * Extends the common ad interface with a reward event carrying the ad unit id, reward and ad
 * details.
 */
#pragma once
#include <string>

#include "packages/ads/Runtime/Ads/IAds.h"

namespace com::velmoor::ads::Runtime::Ads {

class IRewardedAds : public IAds {
public:
    engine::Event<const std::string&, const Adapters::AdReward&, const Adapters::AdDetails&> OnReceivedReward;
};

}  // namespace com::velmoor::ads::Runtime::Ads
