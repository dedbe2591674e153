#pragma once
#include <functional>
#include <string>

#include "packages/ads/Runtime/Adapters/IAdsAdapter.h"
#include "packages/ads/Runtime/Ads/Analytics/AdsAnalytics.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Helper/IAdAnalyticsDataProvider.h"
#include "packages/ads/Runtime/Ads/IAds.h"
#include "packages/ads/Runtime/AdsModuleConfig.h"
#include "packages/ads/Runtime/Data/AdsDataContainer.h"
#include "packages/ads/Runtime/Interfaces/IDisposable.h"
#include "packages/ads/Runtime/Interfaces/IInitializable.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/UserProfile.h"

namespace com::velmoor::ads::Runtime::Presenters {

using AdsCallback = std::function<void(bool)>;

// Decides whether an ad of its type may be shown, shows it, follows it until it closes and
// answers the caller once. Listens to its ad only while one of its own ads is on screen.
class BaseAdsPresenter : public Interfaces::IInitializable, public Interfaces::IDisposable {
public:
    BaseAdsPresenter(Runtime::Ads::IAds& ads, AdsModuleConfig& config,
                     savesystem::Runtime::Base::DataContainer& dataContainer,
                     userprofile::UserProfile& userProfile, Runtime::Ads::Analytics::AdsAnalytics& analytics,
                     Runtime::Ads::Analytics::Events::Helper::IAdAnalyticsDataProvider& analyticsDataProvider,
                     bool AdsModuleConfig::*moduleFlag);

    // Initialise and dispose the ad type, when its module flag is on.
    void Initialize() override;
    void Dispose() override;
    virtual void Show(const std::string& placement, AdsCallback callback) = 0;

protected:
    virtual void SubscribeAdsEvents();
    virtual void UnsubscribeAdsEvents();
    virtual void AdsFailedToDisplay(const std::string& adUnitId, const Adapters::AdError& error,
                                    const Adapters::AdDetails& details) = 0;
    virtual void AdsHidden(const std::string& adUnitId, const Adapters::AdDetails& details) = 0;
    virtual void AdsDisplayed(const std::string& adUnitId, const Adapters::AdDetails& details) = 0;
    virtual void AdsClicked(const std::string& adUnitId, const Adapters::AdDetails& details) = 0;

    // Now has reached the saved next-interstitial time.
    bool CheckInterTime() const;
    // The player's level number is above the configured first ad level.
    bool CheckStartedAdsLevel() const;
    // The next interstitial waits timeBetweenInterstitials seconds from now.
    void SetupInterTimer();
    // "Now" in whole seconds since 1970 from the engine's UTC clock.
    static int32_t Now();

    // Calls the pending callback (if any) once and forgets it.
    static void Answer(AdsCallback& pending, bool success);

    Runtime::Ads::IAds& Ads;
    AdsModuleConfig& Config;
    Data::AdsDataContainer& AdsData;
    userprofile::UserProfile& UserProfile;
    Runtime::Ads::Analytics::AdsAnalytics& Analytics;
    Runtime::Ads::Analytics::Events::Helper::IAdAnalyticsDataProvider& AnalyticsDataProvider;

private:
    void OnAdsFailedToDisplay(const std::string& adUnitId, const Adapters::AdError& error,
                              const Adapters::AdDetails& details) {
        AdsFailedToDisplay(adUnitId, error, details);
    }
    void OnAdsHidden(const std::string& adUnitId, const Adapters::AdDetails& details) {
        AdsHidden(adUnitId, details);
    }
    void OnAdsDisplayed(const std::string& adUnitId, const Adapters::AdDetails& details) {
        AdsDisplayed(adUnitId, details);
    }
    void OnAdsClicked(const std::string& adUnitId, const Adapters::AdDetails& details) {
        AdsClicked(adUnitId, details);
    }

    // interstitialModuleEnabled or rewardedModuleEnabled.
    bool AdsModuleConfig::*const _moduleFlag;
};

}  // namespace com::velmoor::ads::Runtime::Presenters
