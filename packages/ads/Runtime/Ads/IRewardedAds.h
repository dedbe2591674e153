/*
 * Adds the reward event to the common ad type; implementations raise it through this class's
 * Raise, which hides the one inherited from IAds.
 */
#pragma once
#include <string>

#include "packages/ads/Runtime/Ads/IAds.h"

namespace com::velmoor::ads::Runtime::Ads {

class IRewardedAds : public IAds {
public:
    engine::Event<engine::OwnedBy<IRewardedAds>, const std::string&, const Adapters::AdReward&,
                  const Adapters::AdDetails&>
        OnReceivedReward;

protected:
    // The implementations raise these events.
    static void Raise(const auto& event, auto&&... args) { event.Invoke(args...); }
};

}  // namespace com::velmoor::ads::Runtime::Ads
