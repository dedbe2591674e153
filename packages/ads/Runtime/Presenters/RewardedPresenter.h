#pragma once
#include "engine/di/Register.h"
#include "packages/ads/Runtime/Ads/IRewardedAds.h"
#include "packages/ads/Runtime/Presenters/BaseAdsPresenter.h"

namespace com::velmoor::ads::Runtime::Presenters {

// Rewarded ads: shown whenever one is loaded. The reward, and the ad's close whether
// rewarded or not, push the interstitial cool-down forward.
class RewardedPresenter : public BaseAdsPresenter {
public:
    DI_INJECT(RewardedPresenter(
        Runtime::Ads::IRewardedAds& rewardedAds, AdsModuleConfig& config,
        savesystem::Runtime::Base::DataContainer& dataContainer, userprofile::UserProfile& userProfile,
        Runtime::Ads::Analytics::AdsAnalytics& analytics,
        Runtime::Ads::Analytics::Events::Helper::IAdAnalyticsDataProvider& analyticsDataProvider))
        : BaseAdsPresenter(rewardedAds, config, dataContainer, userProfile, analytics, analyticsDataProvider,
                           &AdsModuleConfig::rewardedModuleEnabled),
          _rewardedAds(rewardedAds) {}

    // callback(true) when the reward was granted before the ad closed; false otherwise.
    void Show(const std::string& placement, AdsCallback callback) override;

protected:
    void SubscribeAdsEvents() override;
    void UnsubscribeAdsEvents() override;
    void AdsFailedToDisplay(const std::string& adUnitId, const Adapters::AdError& error,
                            const Adapters::AdDetails& details) override;
    void AdsHidden(const std::string& adUnitId, const Adapters::AdDetails& details) override;
    void AdsDisplayed(const std::string& adUnitId, const Adapters::AdDetails& details) override;
    void AdsClicked(const std::string& adUnitId, const Adapters::AdDetails& details) override;
    void AdsReceivedReward(const std::string& adUnitId, const Adapters::AdReward& reward,
                           const Adapters::AdDetails& details);

private:
    Runtime::Ads::IRewardedAds& _rewardedAds;
    bool _watched = false;
    AdsCallback _callbackReference;
    // A rewarded ad of this presenter is on screen.
    bool _showing = false;
};

}  // namespace com::velmoor::ads::Runtime::Presenters
