/*
 * Links the interstitial loader to the adapter: a load starts when the SDK reports ready, and
 * again after an ad closes or fails to display. The adapter's display events are raised again as
 * the events of IAds, so presenters can listen to that interface alone. Load results are not
 * handled here; the loader listens for those itself.
 */
#include "packages/ads/Runtime/Ads/InterstitialAds.h"

namespace com::velmoor::ads::Runtime::Ads {

void InterstitialAds::Initialize() {
    // Has to be in place before AdapterInitializer raises OnInitialize, because that event starts
    // the first load.
    _adapterInitializer.OnInitialize.Subscribe(this, &InterstitialAds::OnSdkReady);
    _adsAdapter.OnInterstitialAdFailedToDisplay.Subscribe(this, &InterstitialAds::OnAdFailedToDisplay);
    _adsAdapter.OnInterstitialHidden.Subscribe(this, &InterstitialAds::OnAdHidden);
    _adsAdapter.OnInterstitialDisplayed.Subscribe(this, &InterstitialAds::OnAdDisplayed);
    _adsAdapter.OnInterstitialClicked.Subscribe(this, &InterstitialAds::OnAdClicked);
    _adsLoader.Initialize();
}

// Each Unsubscribe repeats an object and method pair from Initialize, so the two lists must change
// together.
void InterstitialAds::Dispose() {
    _adapterInitializer.OnInitialize.Unsubscribe(this, &InterstitialAds::OnSdkReady);
    _adsAdapter.OnInterstitialAdFailedToDisplay.Unsubscribe(this, &InterstitialAds::OnAdFailedToDisplay);
    _adsAdapter.OnInterstitialHidden.Unsubscribe(this, &InterstitialAds::OnAdHidden);
    _adsAdapter.OnInterstitialDisplayed.Unsubscribe(this, &InterstitialAds::OnAdDisplayed);
    _adsAdapter.OnInterstitialClicked.Unsubscribe(this, &InterstitialAds::OnAdClicked);
    _adsLoader.Dispose();
}

// The argument reaches the adapter as the ad unit id; the outcome comes back through the adapter's
// events.
void InterstitialAds::Show(const std::string& placement) {
    _adsAdapter.ShowInterstitial(placement);
}

void InterstitialAds::OnSdkReady() {
    _adsLoader.Load();
}

void InterstitialAds::OnAdFailedToDisplay(const std::string& adUnitId, const Adapters::AdError& error,
                                          const Adapters::AdDetails& details) {
    IAds::Raise(OnFailedToDisplay, adUnitId, error, details);
    _adsLoader.Load();  // a shown ad is used up
}

void InterstitialAds::OnAdHidden(const std::string& adUnitId, const Adapters::AdDetails& details) {
    // Listeners are told of the closing before the replacement load begins.
    IAds::Raise(OnHidden, adUnitId, details);
    _adsLoader.Load();
}

void InterstitialAds::OnAdDisplayed(const std::string& adUnitId, const Adapters::AdDetails& details) {
    IAds::Raise(OnDisplayed, adUnitId, details);
}

void InterstitialAds::OnAdClicked(const std::string& adUnitId, const Adapters::AdDetails& details) {
    IAds::Raise(OnClicked, adUnitId, details);
}

}  // namespace com::velmoor::ads::Runtime::Ads
