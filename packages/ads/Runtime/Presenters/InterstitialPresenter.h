#pragma once
#include "engine/di/Register.h"
#include "packages/ads/Runtime/Presenters/BaseAdsPresenter.h"

namespace com::velmoor::ads::Runtime::Presenters {

// Interstitials: shown only when one is loaded, the cool-down has passed and the player's
// level is high enough. Closing one starts the cool-down.
class InterstitialPresenter : public BaseAdsPresenter {
public:
    DI_INJECT(InterstitialPresenter(
        Runtime::Ads::IAds& ads, AdsModuleConfig& config,
        savesystem::Runtime::Base::DataContainer& dataContainer, userprofile::UserProfile& userProfile,
        Runtime::Ads::Analytics::AdsAnalytics& analytics,
        Runtime::Ads::Analytics::Events::Helper::IAdAnalyticsDataProvider& analyticsDataProvider))
        : BaseAdsPresenter(ads, config, dataContainer, userProfile, analytics, analyticsDataProvider,
                           &AdsModuleConfig::interstitialModuleEnabled) {}

    // callback(true) once the interstitial has closed; false at once when refused, or when
    // it fails to display.
    void Show(const std::string& placement, AdsCallback callback) override;

protected:
    void AdsFailedToDisplay(const std::string& adUnitId, const Adapters::AdError& error,
                            const Adapters::AdDetails& details) override;
    void AdsHidden(const std::string& adUnitId, const Adapters::AdDetails& details) override;
    void AdsDisplayed(const std::string& adUnitId, const Adapters::AdDetails& details) override;
    void AdsClicked(const std::string& adUnitId, const Adapters::AdDetails& details) override;

private:
    AdsCallback _callbackReference;
    // An interstitial of this presenter is on screen.
    bool _showing = false;
};

}  // namespace com::velmoor::ads::Runtime::Presenters
