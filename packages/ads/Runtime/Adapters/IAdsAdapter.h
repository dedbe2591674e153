/*
 * Declares the boundary through which the ads module sends its load and show requests and hears
 * what became of them. The operations return nothing, so results come back as events:
 * AdapterInitializer waits for the readiness event, the loaders take the load results, and
 * InterstitialAds and RewardedAds pass on the display events. Interstitial and rewarded ads have
 * separate events, so a listener need not sort one kind from the other.
 */
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "packages/ads/Runtime/Interfaces/IDisposable.h"
#include "packages/ads/Runtime/Interfaces/IInitializable.h"
#include "sdk/mediation/AdRecords.h"

namespace com::velmoor::ads::Runtime::Adapters {

using sdk::mediation::AdDetails;
using sdk::mediation::AdError;
using sdk::mediation::AdReward;
using sdk::mediation::AdSdkInitInfo;

// The only door to the mediation SDK: its operations, and its callbacks as events. The
// first argument of every ad event is the ad unit id.
class IAdsAdapter : public Interfaces::IInitializable, public Interfaces::IDisposable {
public:
    // Carries no ad unit id; AdapterInitializer turns it into its own OnInitialize, on which the
    // first loads start.
    engine::Event<engine::OwnedBy<IAdsAdapter>, const AdSdkInitInfo&> OnSdkInitialize;
    engine::Event<engine::OwnedBy<IAdsAdapter>, const std::string&, const AdDetails&> OnInterstitialLoaded;
    engine::Event<engine::OwnedBy<IAdsAdapter>, const std::string&, const AdError&> OnInterstitialLoadFailed;
    // Ends the display attempt as a hidden event does: InterstitialAds loads a replacement on
    // either.
    engine::Event<engine::OwnedBy<IAdsAdapter>, const std::string&, const AdError&, const AdDetails&>
        OnInterstitialAdFailedToDisplay;
    engine::Event<engine::OwnedBy<IAdsAdapter>, const std::string&, const AdDetails&> OnInterstitialHidden;
    engine::Event<engine::OwnedBy<IAdsAdapter>, const std::string&, const AdDetails&> OnInterstitialDisplayed;
    engine::Event<engine::OwnedBy<IAdsAdapter>, const std::string&, const AdDetails&> OnInterstitialClicked;
    engine::Event<engine::OwnedBy<IAdsAdapter>, const std::string&, const AdDetails&> OnRewardedAdLoaded;
    engine::Event<engine::OwnedBy<IAdsAdapter>, const std::string&, const AdError&> OnRewardedAdLoadFailed;
    engine::Event<engine::OwnedBy<IAdsAdapter>, const std::string&, const AdError&, const AdDetails&>
        OnRewardedAdFailedToDisplay;
    engine::Event<engine::OwnedBy<IAdsAdapter>, const std::string&, const AdDetails&> OnRewardedAdDisplayed;
    engine::Event<engine::OwnedBy<IAdsAdapter>, const std::string&, const AdDetails&> OnRewardedAdClicked;
    engine::Event<engine::OwnedBy<IAdsAdapter>, const std::string&, const AdDetails&> OnRewardedAdHidden;
    // Reported apart from the closing: RewardedAds only passes it on, and loads the next ad on
    // OnRewardedAdHidden.
    engine::Event<engine::OwnedBy<IAdsAdapter>, const std::string&, const AdReward&, const AdDetails&>
        OnRewardedAdReceivedReward;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual void LoadRewarded(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    virtual void ShowRewarded(const std::string& adUnitId) = 0;

protected:
    // The implementations raise these events.
    static void Raise(const auto& event, auto&&... args) { event.Invoke(args...); }
};

}  // namespace com::velmoor::ads::Runtime::Adapters
