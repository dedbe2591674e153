/*
 * Fans start-up and shutdown out to the two presenters and the SDK adapter, and passes each show
 * request to the presenter for that ad kind. It keeps no request state; refusals, callbacks and
 * analytics are handled in the presenters.
 */
#include "packages/ads/Runtime/Services/AdsService.h"

#include "engine/core/Log.h"

namespace com::velmoor::ads::Runtime::Services {

void AdsService::Initialize() {
    engine::Log::Info("Initialize Ads Service");
    _interstitialPresenter.Initialize();
    _rewardedPresenter.Initialize();
    _adapterInitializer.Initialize();
}

void AdsService::Dispose() {
    engine::Log::Info("Dispose Ads Service");
    _interstitialPresenter.Dispose();
    _rewardedPresenter.Dispose();
    _adapterInitializer.Dispose();
}

void AdsService::ShowInterstitial(const std::string& placement, std::function<void(bool)> callback) {
    _interstitialPresenter.Show(placement, std::move(callback));
}

void AdsService::ShowRewarded(const std::string& placement, std::function<void(bool)> callback) {
    _rewardedPresenter.Show(placement, std::move(callback));
}

}  // namespace com::velmoor::ads::Runtime::Services
