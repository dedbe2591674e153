/*
 * Carries one interstitial from request to answer. Show either refuses at once or stores the
 * callback, raises _showing, subscribes to the ad events and starts the ad. The event handlers
 * then take over: a display failure or a close unsubscribes, lowers _showing and answers the
 * stored callback. AnalyticsDataProvider is shared by all these steps and receives the current
 * result before each analytics event is sent.
 */
#include "packages/ads/Runtime/Presenters/InterstitialPresenter.h"

#include "engine/core/Log.h"
#include "packages/ads/Runtime/Ads/Analytics/AdsAnalyticsInfo.h"

namespace com::velmoor::ads::Runtime::Presenters {

using Runtime::Ads::Analytics::AdsAnalyticsInfo;

void InterstitialPresenter::Show(const std::string& placement, AdsCallback callback) {
    if (_showing) {
        // Taking it would orphan the pending caller and rewrite the shown ad's analytics.
        engine::Log::Warning("An interstitial is already on screen; the request at '{}' is refused",
                             placement);
        if (callback) callback(false);
        return;
    }
    AnalyticsDataProvider.Reset();
    AnalyticsDataProvider.SetPlacement(placement);
    _callbackReference = nullptr;
    if (Ads.AdsReady() && CheckInterTime() && CheckStartedAdsLevel()) {
        _callbackReference = std::move(callback);
        AnalyticsDataProvider.SetResult(AdsAnalyticsInfo::Success);
        Analytics.SendInterstitialAvailableEvent();
        // The flag and the listeners must be in place before Ads.Show: a failure reported from
        // inside that call would otherwise reach no handler, or _showing would be raised after the
        // ad had ended.
        _showing = true;
        SubscribeAdsEvents();
        Ads.Show(Config.InterstitialAdUnitId);
    } else {
        AnalyticsDataProvider.SetResult(AdsAnalyticsInfo::NotAvailable);
        Analytics.SendInterstitialAvailableEvent();
        if (callback) callback(false);
    }
}

void InterstitialPresenter::AdsDisplayed(const std::string&, const Adapters::AdDetails&) {
    AnalyticsDataProvider.SetResult(AdsAnalyticsInfo::Start);
    Analytics.SendInterstitialStartedEvent();
}

void InterstitialPresenter::AdsClicked(const std::string&, const Adapters::AdDetails&) {
    AnalyticsDataProvider.Click();
}

void InterstitialPresenter::AdsFailedToDisplay(const std::string&, const Adapters::AdError&,
                                               const Adapters::AdDetails&) {
    UnsubscribeAdsEvents();
    // Lowered before Answer, so a callback that asks for another ad is not refused as overlapping.
    _showing = false;
    AnalyticsDataProvider.SetResult(AdsAnalyticsInfo::Fail);
    Analytics.SendInterstitialStartedEvent();
    Answer(_callbackReference, false);
}

void InterstitialPresenter::AdsHidden(const std::string&, const Adapters::AdDetails&) {
    UnsubscribeAdsEvents();
    _showing = false;
    AnalyticsDataProvider.SetResult(AnalyticsDataProvider.Clicked() ? AdsAnalyticsInfo::Clicked
                                                                    : AdsAnalyticsInfo::Watched);
    Analytics.SendInterstitialWatchEvent();
    // Runs before Answer, so a request made from the callback already meets the new cool-down.
    SetupInterTimer();
    Answer(_callbackReference, true);
}

}  // namespace com::velmoor::ads::Runtime::Presenters
