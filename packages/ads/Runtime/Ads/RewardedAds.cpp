/*
 * Links the rewarded loader to the adapter in the same way as InterstitialAds, with the reward as
 * an additional event. SDK readiness starts the first load, and a closed or failed ad starts the
 * next one. Displays, clicks and rewards are only passed on and leave the loader untouched.
 */
#include "packages/ads/Runtime/Ads/RewardedAds.h"

namespace com::velmoor::ads::Runtime::Ads {

void RewardedAds::Initialize() {
    _adapterInitializer.OnInitialize.Subscribe(this, &RewardedAds::OnSdkReady);
    _adsAdapter.OnRewardedAdFailedToDisplay.Subscribe(this, &RewardedAds::OnAdFailedToDisplay);
    _adsAdapter.OnRewardedAdHidden.Subscribe(this, &RewardedAds::OnAdHidden);
    _adsAdapter.OnRewardedAdDisplayed.Subscribe(this, &RewardedAds::OnAdDisplayed);
    _adsAdapter.OnRewardedAdClicked.Subscribe(this, &RewardedAds::OnAdClicked);
    // Rewarded ads alone have this subscription; the reward arrives as an event separate from the
    // display and the closing.
    _adsAdapter.OnRewardedAdReceivedReward.Subscribe(this, &RewardedAds::OnAdReceivedReward);
    _adsLoader.Initialize();
}

// Mirrors Initialize pair by pair, including the reward subscription. Disposing the loader stops
// its listening, but a retry already waiting still runs.
void RewardedAds::Dispose() {
    _adapterInitializer.OnInitialize.Unsubscribe(this, &RewardedAds::OnSdkReady);
    _adsAdapter.OnRewardedAdFailedToDisplay.Unsubscribe(this, &RewardedAds::OnAdFailedToDisplay);
    _adsAdapter.OnRewardedAdHidden.Unsubscribe(this, &RewardedAds::OnAdHidden);
    _adsAdapter.OnRewardedAdDisplayed.Unsubscribe(this, &RewardedAds::OnAdDisplayed);
    _adsAdapter.OnRewardedAdClicked.Unsubscribe(this, &RewardedAds::OnAdClicked);
    _adsAdapter.OnRewardedAdReceivedReward.Unsubscribe(this, &RewardedAds::OnAdReceivedReward);
    _adsLoader.Dispose();
}

void RewardedAds::Show(const std::string& placement) {
    _adsAdapter.ShowRewarded(placement);
}

void RewardedAds::OnSdkReady() {
    _adsLoader.Load();
}

void RewardedAds::OnAdFailedToDisplay(const std::string& adUnitId, const Adapters::AdError& error,
                                      const Adapters::AdDetails& details) {
    // The listeners get the error first; only then is the replacement requested.
    IAds::Raise(OnFailedToDisplay, adUnitId, error, details);
    _adsLoader.Load();  // a shown ad is used up
}

void RewardedAds::OnAdHidden(const std::string& adUnitId, const Adapters::AdDetails& details) {
    IAds::Raise(OnHidden, adUnitId, details);
    // The next load hangs on the closing, not on the reward, so an ad closed without a reward is
    // replaced too.
    _adsLoader.Load();
}

void RewardedAds::OnAdDisplayed(const std::string& adUnitId, const Adapters::AdDetails& details) {
    IAds::Raise(OnDisplayed, adUnitId, details);
}

void RewardedAds::OnAdClicked(const std::string& adUnitId, const Adapters::AdDetails& details) {
    IAds::Raise(OnClicked, adUnitId, details);
}

void RewardedAds::OnAdReceivedReward(const std::string& adUnitId, const Adapters::AdReward& reward,
                                     const Adapters::AdDetails& details) {
    // Goes through IRewardedAds because that class owns this event; the four display events belong
    // to IAds and use its Raise.
    IRewardedAds::Raise(OnReceivedReward, adUnitId, reward, details);
}

}  // namespace com::velmoor::ads::Runtime::Ads
