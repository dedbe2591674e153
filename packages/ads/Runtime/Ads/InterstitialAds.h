/*
 * Declares the interstitial ad type, which sends show requests to the adapter, leaves loading and
 * readiness to the loader, and waits for the initializer before the first load.
 */
#pragma once
#include <string>

#include "engine/di/Register.h"
#include "packages/ads/Runtime/Adapters/IAdsAdapter.h"
#include "packages/ads/Runtime/Ads/IAds.h"
#include "packages/ads/Runtime/Initializer/IInitializer.h"
#include "packages/ads/Runtime/Loaders/IAdsLoader.h"

namespace com::velmoor::ads::Runtime::Ads {

// Joins the adapter, the loader and the initializer for one ad type.
class InterstitialAds : public IAds {
public:
    // Only stores the references; no event is subscribed until Initialize runs.
    DI_INJECT(InterstitialAds(Loaders::IAdsLoader& adsLoader, Adapters::IAdsAdapter& adsAdapter,
                              Initializer::IInitializer& adapterInitializer))
        : _adsLoader(adsLoader), _adsAdapter(adsAdapter), _adapterInitializer(adapterInitializer) {}

    void Initialize() override;
    void Dispose() override;

    // Reads the flag the loader keeps from load results; the adapter is not asked.
    bool AdsReady() const override { return _adsLoader.HasAds(); }
    void Show(const std::string& placement) override;

private:
    void OnSdkReady();
    void OnAdFailedToDisplay(const std::string& adUnitId, const Adapters::AdError& error,
                             const Adapters::AdDetails& details);
    void OnAdHidden(const std::string& adUnitId, const Adapters::AdDetails& details);
    void OnAdDisplayed(const std::string& adUnitId, const Adapters::AdDetails& details);
    void OnAdClicked(const std::string& adUnitId, const Adapters::AdDetails& details);

    // The three collaborators are held by reference and not owned, so they must outlive this
    // object, including its Dispose call.
    Loaders::IAdsLoader& _adsLoader;
    Adapters::IAdsAdapter& _adsAdapter;
    Initializer::IInitializer& _adapterInitializer;
};
DI_REGISTER(InterstitialAds, IAds, Interfaces::IInitializable, Interfaces::IDisposable);

}  // namespace com::velmoor::ads::Runtime::Ads
