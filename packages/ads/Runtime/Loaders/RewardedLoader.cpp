/*
 * Does for rewarded ads what a load loop needs: request, record the result, and after a failure
 * wait and request again. The ready flag and the retry counter change only in Load and the two
 * result handlers.
 */
#include "packages/ads/Runtime/Loaders/RewardedLoader.h"

#include "engine/async/Owned.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace com::velmoor::ads::Runtime::Loaders {

void RewardedLoader::Initialize() {
    _adapter.OnRewardedAdLoaded.Subscribe(this, &RewardedLoader::OnRewardedAdLoaded);
    _adapter.OnRewardedAdLoadFailed.Subscribe(this, &RewardedLoader::OnRewardedAdLoadFailed);
}

void RewardedLoader::Dispose() {
    _adapter.OnRewardedAdLoaded.Unsubscribe(this, &RewardedLoader::OnRewardedAdLoaded);
    _adapter.OnRewardedAdLoadFailed.Unsubscribe(this, &RewardedLoader::OnRewardedAdLoadFailed);
}

void RewardedLoader::Load() {
    // The old ad stops counting as ready at once, and a result arriving during the request still
    // has the last word.
    _hasRewarded = false;
    _adapter.LoadRewarded(_adsModuleConfig.RewardedAdUnitId);
}

void RewardedLoader::OnRewardedAdLoaded(const std::string&, const Adapters::AdDetails&) {
    _hasRewarded = true;
    // Ends the run of failures, so the next one waits 2 ms again instead of up to 64.
    _retryHelper->ResetRetryCounter();
}

void RewardedLoader::OnRewardedAdLoadFailed(const std::string& adUnitId, const Adapters::AdError& error) {
    engine::Log::Error("Failed Load Rewarded by : {} with error : {}", adUnitId,
                       sdk::mediation::ToString(error.Code));
    _hasRewarded = false;
    _retryHelper->UpRetryCounter();
    // The loader is an application service: the retry outlives scene loads.
    engine::RunOwnedBy(engine::Engine::Current()->applicationLifetime(), [this] {
        return Reload();
    }).Forget();
}

// Load reports through the two handlers, so another failure schedules a new Reload; this coroutine
// itself makes one attempt.
engine::Task<> RewardedLoader::Reload() {
    co_await engine::Delay(_retryHelper->GetRetryDelayInMillis());
    Load();
}

}  // namespace com::velmoor::ads::Runtime::Loaders
