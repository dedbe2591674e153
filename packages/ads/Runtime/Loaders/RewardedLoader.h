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

class RewardedLoader : public IAdsLoader {
public:
    DI_INJECT(RewardedLoader(Adapters::IAdsAdapter& adapter, std::shared_ptr<RetryHelper> retryHelper,
                             AdsModuleConfig& adsModuleConfig))
        : _adapter(adapter), _retryHelper(std::move(retryHelper)), _adsModuleConfig(adsModuleConfig) {}

    // Listens to the adapter's rewarded load results.
    void Initialize() override;
    // Stops listening; a retry already waiting still runs.
    void Dispose() override;

    bool HasAds() const override { return _hasRewarded; }
    void Load() override;

private:
    void OnRewardedAdLoaded(const std::string& adUnitId, const Adapters::AdDetails& details);
    void OnRewardedAdLoadFailed(const std::string& adUnitId, const Adapters::AdError& error);
    // Waits out the retry delay (real time), then loads again; nobody waits for it.
    engine::Task<> Reload();

    Adapters::IAdsAdapter& _adapter;
    std::shared_ptr<RetryHelper> _retryHelper;
    AdsModuleConfig& _adsModuleConfig;
    bool _hasRewarded = false;
};
DI_REGISTER(RewardedLoader, IAdsLoader, Interfaces::IInitializable, Interfaces::IDisposable);

}  // namespace com::velmoor::ads::Runtime::Loaders
