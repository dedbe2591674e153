/*
 * Bridges the mediation SDK and the adapter's own events. Initialize first attaches a relay to
 * each SDK callback the adapter exposes, then sets the key and starts the SDK; from there load and
 * show requests go straight to the SDK, and outcomes come back through the relays. Each relay
 * leaves an undo function in _sdkSubscriptions, which Dispose runs and discards.
 */
#include "packages/ads/Runtime/Adapters/ApplovinAdsAdapter.h"

#include "engine/core/Log.h"
#include "sdk/mediation/MediationSdk.h"

namespace com::velmoor::ads::Runtime::Adapters {

using sdk::mediation::MediationSdk;

void ApplovinAdsAdapter::Initialize() {
    engine::Log::Info("Initialize Ads Adapter");
    // Subscribing comes before the start so that an initialization callback raised early still
    // finds its relay.
    SubscribeSdkCallbacks();
    MediationSdk::SetSdkKey(_adsModuleConfig.AdapterSdkKey);
    MediationSdk::InitializeSdk();
}

void ApplovinAdsAdapter::Dispose() {
    for (auto& unsubscribe : _sdkSubscriptions) unsubscribe();
    // Emptying the list makes a second call do nothing, which matters because the destructor calls
    // Dispose again after an explicit one.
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

// Forwards an SDK callback (picked from the callbacks by `pick`) to the adapter's event with
// the same arguments; returns the undo.
template <class Pick, class... A>
std::function<void()> Relay(const std::weak_ptr<MediationCallbacks>& sdk, Pick pick,
                            engine::Event<A...>& to) {
    // The SDK state must be alive here, since the locked pointer is dereferenced at once. The
    // handler holds `to` by reference, so the adapter owning that event must outlive the
    // subscription or undo it first.
    engine::EventToken token = pick(*sdk.lock()).Subscribe([&to](A... args) { to.Invoke(args...); });
    return [sdk, pick, token] {
        // Holding only a weak handle, the undo does not keep the SDK state alive and skips the
        // unsubscribe when that state is already gone.
        if (auto callbacks = sdk.lock()) pick(*callbacks).Unsubscribe(token);
    };
}

}  // namespace

// Builds a picker for a possibly nested member, such as Interstitial.OnAdLoadedEvent. The auto&
// return type matters: it yields the SDK's own event, not a copy.
#define SDK_EVENT(path)                   \
    [](MediationCallbacks & c) -> auto& { \
        return c.path;                    \
    }

void ApplovinAdsAdapter::SubscribeSdkCallbacks() {
    const std::weak_ptr<MediationCallbacks> sdk = MediationSdk::CallbacksHandle();
    auto add = [&](std::function<void()> undo) { _sdkSubscriptions.push_back(std::move(undo)); };
    add(Relay(sdk, SDK_EVENT(OnSdkInitializedEvent), OnSdkInitialize));
    add(Relay(sdk, SDK_EVENT(Interstitial.OnAdLoadedEvent), OnInterstitialLoaded));
    add(Relay(sdk, SDK_EVENT(Interstitial.OnAdLoadFailedEvent), OnInterstitialLoadFailed));
    add(Relay(sdk, SDK_EVENT(Interstitial.OnAdDisplayFailedEvent), OnInterstitialAdFailedToDisplay));
    add(Relay(sdk, SDK_EVENT(Interstitial.OnAdHiddenEvent), OnInterstitialHidden));
    add(Relay(sdk, SDK_EVENT(Interstitial.OnAdDisplayedEvent), OnInterstitialDisplayed));
    add(Relay(sdk, SDK_EVENT(Interstitial.OnAdClickedEvent), OnInterstitialClicked));
    add(Relay(sdk, SDK_EVENT(Rewarded.OnAdLoadedEvent), OnRewardedAdLoaded));
    add(Relay(sdk, SDK_EVENT(Rewarded.OnAdLoadFailedEvent), OnRewardedAdLoadFailed));
    add(Relay(sdk, SDK_EVENT(Rewarded.OnAdDisplayFailedEvent), OnRewardedAdFailedToDisplay));
    add(Relay(sdk, SDK_EVENT(Rewarded.OnAdDisplayedEvent), OnRewardedAdDisplayed));
    add(Relay(sdk, SDK_EVENT(Rewarded.OnAdClickedEvent), OnRewardedAdClicked));
    add(Relay(sdk, SDK_EVENT(Rewarded.OnAdHiddenEvent), OnRewardedAdHidden));
    add(Relay(sdk, SDK_EVENT(Rewarded.OnAdReceivedRewardEvent), OnRewardedAdReceivedReward));
}

#undef SDK_EVENT

}  // namespace com::velmoor::ads::Runtime::Adapters
