/*
 * Declares the payload of the video watch event, which joins the state of the ad request with the
 * player's profile and the loaded level. The three sources are injected and kept as references, so
 * no values are captured at construction.
 */
#pragma once
#include <memory>

#include "engine/di/Register.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Helper/IAdAnalyticsDataProvider.h"
#include "packages/ads/Runtime/Ads/Analytics/ILevelAnalyticsDataProvider.h"
#include "packages/analytics/IPayload.h"
#include "packages/userprofile/UserProfile.h"

namespace com::velmoor::ads::Runtime::Ads::Analytics::Events::Payloads {

class VideoAdsWatchPayload : public com::velmoor::analytics::IPayload {
public:
    DI_INJECT(VideoAdsWatchPayload(Helper::IAdAnalyticsDataProvider& dataProvider,
                                   com::velmoor::userprofile::UserProfile& userProfile,
                                   ILevelAnalyticsDataProvider& levelsDataProvider))
        : _dataProvider(dataProvider), _userProfile(userProfile), _levelsDataProvider(levelsDataProvider) {}

    // The level values are those of the level loaded when the ad closes.
    std::shared_ptr<com::velmoor::analytics::ParameterMap> Get() override;

private:
    // Application services, which outlive the payload.
    Helper::IAdAnalyticsDataProvider& _dataProvider;
    // The player's own level, which can differ from the loaded level's position when that level
    // was picked at random.
    com::velmoor::userprofile::UserProfile& _userProfile;
    // LoadedLevelNumber() counts from 0 here; the interstitial watch payload adds 1 before sending
    // it.
    ILevelAnalyticsDataProvider& _levelsDataProvider;
};

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics::Events::Payloads
