/*
 * Joins the ad presenters and the SDK initializer behind the single IAdsService interface, so game
 * code needs none of them directly. Initialize must run before ads are requested, and Dispose ends
 * the same three collaborators.
 */
#pragma once
#include "engine/di/Register.h"
#include "packages/ads/Runtime/Initializer/IInitializer.h"
#include "packages/ads/Runtime/Presenters/InterstitialPresenter.h"
#include "packages/ads/Runtime/Presenters/RewardedPresenter.h"
#include "packages/ads/Runtime/Services/IAdsService.h"

namespace com::velmoor::ads::Runtime::Services {

class AdsService : public IAdsService {
public:
    DI_INJECT(AdsService(Initializer::IInitializer& adapterInitializer,
                         Presenters::InterstitialPresenter& interstitialPresenter,
                         Presenters::RewardedPresenter& rewardedPresenter))
        : _adapterInitializer(adapterInitializer),
          _interstitialPresenter(interstitialPresenter),
          _rewardedPresenter(rewardedPresenter) {}

    // Every listener is in place before the SDK starts.
    void Initialize() override;
    void Dispose() override;

    void ShowInterstitial(const std::string& placement, std::function<void(bool)> callback) override;
    void ShowRewarded(const std::string& placement, std::function<void(bool)> callback) override;

private:
    // Held by reference and never deleted here, so all three objects must outlive the service.
    Initializer::IInitializer& _adapterInitializer;
    Presenters::InterstitialPresenter& _interstitialPresenter;
    Presenters::RewardedPresenter& _rewardedPresenter;
};
// Registered under the life-cycle interfaces as well as IAdsService, so the service can be found
// for start-up and disposal as well as for showing ads.
DI_REGISTER(AdsService, IAdsService, Interfaces::IInitializable, Interfaces::IDisposable);

}  // namespace com::velmoor::ads::Runtime::Services
