#pragma once
#include "engine/di/Register.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Helper/BaseAdAnalyticsDataProvider.h"

namespace com::velmoor::ads::Runtime::Ads::Analytics::Events::Helper {

// Its own type gives the inter presenter and payloads one shared instance.
class InterAnalyticsDataProvider : public BaseAdAnalyticsDataProvider {};
DI_REGISTER(InterAnalyticsDataProvider, IAdAnalyticsDataProvider);

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics::Events::Helper
