#pragma once
#include "engine/di/Register.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Helper/BaseAdAnalyticsDataProvider.h"

namespace com::velmoor::ads::Runtime::Ads::Analytics::Events::Helper {

// Its own type gives the rewarded presenter and payloads one shared instance.
class RewardedAnalyticsDataProvider : public BaseAdAnalyticsDataProvider {};
DI_REGISTER(RewardedAnalyticsDataProvider, IAdAnalyticsDataProvider);

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics::Events::Helper
