#pragma once
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/di/Register.h"
#include "packages/ads/Runtime/Adapters/IAdsAdapter.h"
#include "packages/ads/Runtime/AdsModuleConfig.h"
#include "packages/ads/Runtime/Loaders/IAdsLoader.h"
#include "packages/ads/Runtime/Loaders/RetryHelper.h"

namespace com::velmoor::ads::Runtime::Loaders {

class InterstitialLoader : public IAdsLoader {
public:
    DI_INJECT(InterstitialLoader(Adapters::IAdsAdapter& adapter, std::shared_ptr<RetryHelper> retryHelper,
                                 AdsModuleConfig& adsModuleConfig))
        : _adapter(adapter), _retryHelper(std::move(retryHelper)), _adsModuleConfig(adsModuleConfig) {}

    // Listens to the adapter's interstitial load results.
    void Initialize() override;
    // Stops listening; a retry already waiting still runs.
    void Dispose() override;

    bool HasAds() const override { return _hasInterstitial; }
    void Load() override;

private:
    void OnInterstitialLoaded(const std::string& adUnitId, const Adapters::AdDetails& details);
    void OnInterstitialLoadFailed(const std::string& adUnitId, const Adapters::AdError& error);
    // Waits out the retry delay (real time), then loads again; nobody waits for it.
    engine::Task<> Reload();

    Adapters::IAdsAdapter& _adapter;
    std::shared_ptr<RetryHelper> _retryHelper;
    AdsModuleConfig& _adsModuleConfig;
    bool _hasInterstitial = false;
};
DI_REGISTER(InterstitialLoader, IAdsLoader, Interfaces::IInitializable, Interfaces::IDisposable);

}  // namespace com::velmoor::ads::Runtime::Loaders
