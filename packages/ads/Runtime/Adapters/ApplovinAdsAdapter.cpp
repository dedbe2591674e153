/*
 * Puts the mediation SDK behind the adapter's own events and its load and show calls. Initialize
 * ties the SDK callbacks to those events and then starts the SDK; requests go straight through,
 * and their outcome comes back by the events. Dispose runs the undo functions gathered in
 * _sdkSubscriptions, and has to come before the adapter is destroyed, since the relays refer to
 * its events.
 */
#include "packages/ads/Runtime/Adapters/ApplovinAdsAdapter.h"

#include "engine/core/Log.h"
#include "sdk/mediation/MediationSdk.h"

namespace com::velmoor::ads::Runtime::Adapters {

using sdk::mediation::MediationSdk;

void ApplovinAdsAdapter::Initialize() {
    engine::Log::Info("Initialize Ads Adapter");
    // Subscribed before the SDK starts, so that the initialised event cannot be missed. A second
    // Initialize with no Dispose between would add a second set of relays.
    SubscribeSdkCallbacks();
    MediationSdk::SetSdkKey(_adsModuleConfig.AdapterSdkKey);
    MediationSdk::InitializeSdk();
}

void ApplovinAdsAdapter::Dispose() {
    for (auto& unsubscribe : _sdkSubscriptions) unsubscribe();
    _sdkSubscriptions.clear();
}

void ApplovinAdsAdapter::LoadInterstitial(const std::string& adUnitId) {
    MediationSdk::LoadInterstitial(adUnitId);
}
void ApplovinAdsAdapter::LoadRewarded(const std::string& adUnitId) {
    MediationSdk::LoadRewardedAd(adUnitId);
}
void ApplovinAdsAdapter::ShowInterstitial(const std::string& adUnitId) {
    MediationSdk::ShowInterstitial(adUnitId);
}
void ApplovinAdsAdapter::ShowRewarded(const std::string& adUnitId) {
    MediationSdk::ShowRewardedAd(adUnitId);
}

namespace {

using sdk::mediation::MediationCallbacks;

// Forwards an SDK callback (picked from the callbacks by `pick`) to `raise`, which raises
// the adapter's event with the same arguments; returns the undo.
template <class Pick, class Raise>
std::function<void()> Relay(const std::weak_ptr<MediationCallbacks>& sdk, Pick pick, Raise raise) {
    // The callbacks have to be alive here, as the lock is not tested; the undo below copes with
    // their having gone.
    engine::EventToken token = pick(*sdk.lock()).Subscribe(raise);
    return [sdk, pick, token] {
        if (auto callbacks = sdk.lock()) pick(*callbacks).Unsubscribe(token);
    };
}

}  // namespace

// The auto& return matters: with a plain auto the lambda would return a copy of the event, and the
// subscription would be made on that copy.
#define SDK_EVENT(path)                   \
    [](MediationCallbacks & c) -> auto& { \
        return c.path;                    \
    }

void ApplovinAdsAdapter::SubscribeSdkCallbacks() {
    const std::weak_ptr<MediationCallbacks> sdk = MediationSdk::CallbacksHandle();
    auto add = [&](std::function<void()> undo) { _sdkSubscriptions.push_back(std::move(undo)); };
    // The adapter's own event, raised with whatever the SDK's callback carries.
    auto to = [](auto& event) { return [&event](const auto&... args) { Raise(event, args...); }; };
    add(Relay(sdk, SDK_EVENT(OnSdkInitializedEvent), to(OnSdkInitialize)));
    add(Relay(sdk, SDK_EVENT(Interstitial.OnAdLoadedEvent), to(OnInterstitialLoaded)));
    add(Relay(sdk, SDK_EVENT(Interstitial.OnAdLoadFailedEvent), to(OnInterstitialLoadFailed)));
    add(Relay(sdk, SDK_EVENT(Interstitial.OnAdDisplayFailedEvent), to(OnInterstitialAdFailedToDisplay)));
    add(Relay(sdk, SDK_EVENT(Interstitial.OnAdHiddenEvent), to(OnInterstitialHidden)));
    add(Relay(sdk, SDK_EVENT(Interstitial.OnAdDisplayedEvent), to(OnInterstitialDisplayed)));
    add(Relay(sdk, SDK_EVENT(Interstitial.OnAdClickedEvent), to(OnInterstitialClicked)));
    add(Relay(sdk, SDK_EVENT(Rewarded.OnAdLoadedEvent), to(OnRewardedAdLoaded)));
    add(Relay(sdk, SDK_EVENT(Rewarded.OnAdLoadFailedEvent), to(OnRewardedAdLoadFailed)));
    add(Relay(sdk, SDK_EVENT(Rewarded.OnAdDisplayFailedEvent), to(OnRewardedAdFailedToDisplay)));
    add(Relay(sdk, SDK_EVENT(Rewarded.OnAdDisplayedEvent), to(OnRewardedAdDisplayed)));
    add(Relay(sdk, SDK_EVENT(Rewarded.OnAdClickedEvent), to(OnRewardedAdClicked)));
    add(Relay(sdk, SDK_EVENT(Rewarded.OnAdHiddenEvent), to(OnRewardedAdHidden)));
    // The reward has its own event, apart from the hidden one, so a listener must not take a
    // closed ad for an earned reward.
    add(Relay(sdk, SDK_EVENT(Rewarded.OnAdReceivedRewardEvent), to(OnRewardedAdReceivedReward)));
}

#undef SDK_EVENT

}  // namespace com::velmoor::ads::Runtime::Adapters
