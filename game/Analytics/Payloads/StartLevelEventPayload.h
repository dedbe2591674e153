/*
 * Payload of the level-start event. It keeps references to the profile and the level data provider
 * and reads them when Get is called, not when it is constructed.
 */
#pragma once
#include <memory>

#include "engine/di/Register.h"
#include "packages/ads/Runtime/Ads/Analytics/ILevelAnalyticsDataProvider.h"
#include "packages/analytics/IPayload.h"
#include "packages/userprofile/UserProfile.h"

namespace Analytics::Payloads {

class StartLevelEventPayload : public com::velmoor::analytics::IPayload {
public:
    DI_INJECT(StartLevelEventPayload(
        com::velmoor::userprofile::UserProfile& userProfile,
        com::velmoor::ads::Runtime::Ads::Analytics::ILevelAnalyticsDataProvider& levelAnalyticsDataProvider))
        : _userProfile(userProfile), _levelAnalyticsDataProvider(levelAnalyticsDataProvider) {}

    // The values are those of the moment of the call, so the level to report must be loaded before
    // it.
    std::shared_ptr<com::velmoor::analytics::ParameterMap> Get() override;

private:
    // Application services, which outlive the payload.
    com::velmoor::userprofile::UserProfile& _userProfile;
    com::velmoor::ads::Runtime::Ads::Analytics::ILevelAnalyticsDataProvider& _levelAnalyticsDataProvider;
};

}  // namespace Analytics::Payloads
