#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/di/Register.h"
#include "packages/ads/Runtime/Adapters/IAdsAdapter.h"
#include "packages/ads/Runtime/AdsModuleConfig.h"

namespace com::velmoor::ads::Runtime::Adapters {

// Talks to the mediation SDK: forwards the operations and raises one event per SDK callback.
class ApplovinAdsAdapter : public IAdsAdapter {
public:
    DI_INJECT(ApplovinAdsAdapter(AdsModuleConfig& adsModuleConfig)) : _adsModuleConfig(adsModuleConfig) {}
    ~ApplovinAdsAdapter() override { Dispose(); }

    // Subscribes to the SDK's callbacks, hands it the key and starts it.
    void Initialize() override;
    // Unsubscribes from the SDK's callbacks.
    void Dispose() override;

    void LoadInterstitial(const std::string& adUnitId) override;
    void LoadRewarded(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId) override;
    void ShowRewarded(const std::string& adUnitId) override;

private:
    void SubscribeSdkCallbacks();

    AdsModuleConfig& _adsModuleConfig;
    // One undo per SDK callback subscription; harmless once the SDK state is gone.
    std::vector<std::function<void()>> _sdkSubscriptions;
};
DI_REGISTER(ApplovinAdsAdapter, IAdsAdapter, Interfaces::IInitializable, Interfaces::IDisposable);

}  // namespace com::velmoor::ads::Runtime::Adapters
