/*
 * Carries one rewarded ad from request to answer, with the reward and the close arriving as
 * separate events. Show needs only a loaded ad; it stores the callback, subscribes and starts the
 * ad. AdsReceivedReward merely records the reward in _watched, and AdsHidden later turns that flag
 * into both the analytics result and the caller's answer. A display failure ends the request with
 * false.
 */
#include "packages/ads/Runtime/Presenters/RewardedPresenter.h"

#include "engine/core/Log.h"
#include "packages/ads/Runtime/Ads/Analytics/AdsAnalyticsInfo.h"

namespace com::velmoor::ads::Runtime::Presenters {

using Runtime::Ads::Analytics::AdsAnalyticsInfo;

void RewardedPresenter::Show(const std::string& placement, AdsCallback callback) {
    if (_showing) {
        // Taking it would orphan the pending caller and rewrite the shown ad's analytics.
        engine::Log::Warning("A rewarded ad is already on screen; the request at '{}' is refused", placement);
        if (callback) callback(false);
        return;
    }
    // Cleared for each accepted request; a reward left over from the previous ad would otherwise
    // make an unrewarded close answer true.
    _watched = false;
    AnalyticsDataProvider.Reset();
    AnalyticsDataProvider.SetPlacement(placement);
    // Stored before the readiness check because both outcomes answer through _callbackReference,
    // the unavailable one just below.
    _callbackReference = std::move(callback);
    if (Ads.AdsReady()) {
        AnalyticsDataProvider.SetResult(AdsAnalyticsInfo::Success);
        Analytics.SendVideoAdsAvailableEvent();
        _showing = true;
        SubscribeAdsEvents();
        Ads.Show(Config.RewardedAdUnitId);
    } else {
        AnalyticsDataProvider.SetResult(AdsAnalyticsInfo::NotAvailable);
        Analytics.SendVideoAdsAvailableEvent();
        Answer(_callbackReference, false);
    }
}

void RewardedPresenter::SubscribeAdsEvents() {
    BaseAdsPresenter::SubscribeAdsEvents();
    // The reward event exists only on the rewarded interface, so it is added to the base
    // subscriptions here and must be removed in UnsubscribeAdsEvents, or the handler would stay
    // attached after the ad ends.
    _rewardedAds.OnReceivedReward.Subscribe(this, &RewardedPresenter::AdsReceivedReward);
}

void RewardedPresenter::UnsubscribeAdsEvents() {
    BaseAdsPresenter::UnsubscribeAdsEvents();
    _rewardedAds.OnReceivedReward.Unsubscribe(this, &RewardedPresenter::AdsReceivedReward);
}

void RewardedPresenter::AdsDisplayed(const std::string&, const Adapters::AdDetails&) {
    AnalyticsDataProvider.SetResult(AdsAnalyticsInfo::Start);
    Analytics.SendVideoAdsStartedEvent();
}

void RewardedPresenter::AdsClicked(const std::string&, const Adapters::AdDetails&) {
    AnalyticsDataProvider.Click();
}

void RewardedPresenter::AdsReceivedReward(const std::string&, const Adapters::AdReward&,
                                          const Adapters::AdDetails&) {
    SetupInterTimer();
    // The caller is not answered yet: the game gets its callback only when the ad has closed.
    _watched = true;
}

void RewardedPresenter::AdsFailedToDisplay(const std::string&, const Adapters::AdError&,
                                           const Adapters::AdDetails&) {
    UnsubscribeAdsEvents();
    _showing = false;
    AnalyticsDataProvider.SetResult(AdsAnalyticsInfo::Fail);
    Analytics.SendVideoAdsStartedEvent();
    Answer(_callbackReference, false);
}

void RewardedPresenter::AdsHidden(const std::string&, const Adapters::AdDetails&) {
    // The reward decides first and a click only refines it: reward and click give Clicked, reward
    // alone gives Watched, and a click without a reward still gives Canceled.
    if (_watched)
        AnalyticsDataProvider.SetResult(AnalyticsDataProvider.Clicked() ? AdsAnalyticsInfo::Clicked
                                                                        : AdsAnalyticsInfo::Watched);
    else
        AnalyticsDataProvider.SetResult(AdsAnalyticsInfo::Canceled);
    Analytics.SendVideoAdsWatchEvent();
    SetupInterTimer();
    UnsubscribeAdsEvents();
    // Listeners and flag are released before Answer, so the callback can request the next rewarded
    // ad straight away.
    _showing = false;
    Answer(_callbackReference, _watched);
}

}  // namespace com::velmoor::ads::Runtime::Presenters
