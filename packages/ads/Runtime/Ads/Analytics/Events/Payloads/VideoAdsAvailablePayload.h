/*
 * Declares the payload of the video available event. It depends on the ad's data provider alone,
 * unlike the watch payload, which also takes the user profile and level data.
 */
#pragma once
#include <memory>

#include "engine/di/Register.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Helper/IAdAnalyticsDataProvider.h"
#include "packages/analytics/IPayload.h"

namespace com::velmoor::ads::Runtime::Ads::Analytics::Events::Payloads {

class VideoAdsAvailablePayload : public com::velmoor::analytics::IPayload {
public:
    DI_INJECT(VideoAdsAvailablePayload(Helper::IAdAnalyticsDataProvider& dataProvider))
        : _dataProvider(dataProvider) {}

    // Overrides the IPayload call through which an event obtains its parameter map.
    std::shared_ptr<com::velmoor::analytics::ParameterMap> Get() override;

private:
    // Application services, which outlive the payload.
    Helper::IAdAnalyticsDataProvider& _dataProvider;
};

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics::Events::Payloads
