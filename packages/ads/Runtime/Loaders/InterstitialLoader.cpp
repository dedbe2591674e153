/*
 * Keeps an interstitial loaded by driving the adapter and listening to its results. Load clears
 * the ready flag and sends a request; success sets the flag and resets the retry count, while
 * failure raises the count and schedules Reload, which calls Load again. That loop goes on until a
 * load succeeds.
 */
#include "packages/ads/Runtime/Loaders/InterstitialLoader.h"

#include "engine/async/Owned.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace com::velmoor::ads::Runtime::Loaders {

void InterstitialLoader::Initialize() {
    _adapter.OnInterstitialLoaded.Subscribe(this, &InterstitialLoader::OnInterstitialLoaded);
    _adapter.OnInterstitialLoadFailed.Subscribe(this, &InterstitialLoader::OnInterstitialLoadFailed);
}

void InterstitialLoader::Dispose() {
    _adapter.OnInterstitialLoaded.Unsubscribe(this, &InterstitialLoader::OnInterstitialLoaded);
    _adapter.OnInterstitialLoadFailed.Unsubscribe(this, &InterstitialLoader::OnInterstitialLoadFailed);
}

void InterstitialLoader::Load() {
    engine::Log::Info("Start loading Interstitial");
    // Cleared before the request, so a result delivered during the adapter call is not
    // overwritten.
    _hasInterstitial = false;
    _adapter.LoadInterstitial(_adsModuleConfig.InterstitialAdUnitId);
}

void InterstitialLoader::OnInterstitialLoaded(const std::string& adUnitId, const Adapters::AdDetails&) {
    engine::Log::Info("Inter is loaded by : " + adUnitId);
    _hasInterstitial = true;
    _retryHelper->ResetRetryCounter();
}

void InterstitialLoader::OnInterstitialLoadFailed(const std::string& adUnitId,
                                                  const Adapters::AdError& error) {
    engine::Log::Error("Failed inter loading by:{}, with errorCode:{}", adUnitId,
                       sdk::mediation::ToString(error.Code));
    _hasInterstitial = false;
    // Raised before Reload reads it, so the first failure waits 2^1 = 2 ms and the third 2^3 = 8
    // ms.
    _retryHelper->UpRetryCounter();
    // The loader is an application service: the retry outlives scene loads.
    engine::RunOwnedBy(engine::Engine::Current()->applicationLifetime(), [this] {
        // The task uses this object after the handler has returned, so the loader must stay alive
        // while a retry is waiting.
        return Reload();
    }).Forget();
}

engine::Task<> InterstitialLoader::Reload() {
    co_await engine::Delay(_retryHelper->GetRetryDelayInMillis());
    Load();
}

}  // namespace com::velmoor::ads::Runtime::Loaders
