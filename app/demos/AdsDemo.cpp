/*
 * Builds the render demo's level, then lets SDK events carry an interstitial onto it:
 * initialisation done starts the load, a finished load starts the show. If the config asset is
 * missing, the scene stays as the plain render demo.
 */
#include "app/demos/AdsDemo.h"

#include "app/demos/RenderDemo.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "packages/ads/Runtime/AdsModuleConfig.h"
#include "sdk/mediation/MediationSdk.h"

namespace lanternfall::demos {

using com::velmoor::ads::Runtime::AdsModuleConfig;
using sdk::mediation::MediationSdk;

namespace {

void BuildAdsDemo(engine::Scene& scene) {
    BuildRenderDemo(scene);
    auto config = engine::Resources::LoadConfig<AdsModuleConfig>(AdsModuleConfig::kAssetPath);
    if (!config) {
        engine::Log::Error("ads_demo: no AdsModuleConfig asset");
        return;
    }
    // Both handlers are subscribed before InitializeSdk, so neither event can pass unheard. config
    // is captured by value because the handler may run after this function has returned.
    auto& callbacks = MediationSdk::Callbacks();
    callbacks.OnSdkInitializedEvent.Subscribe([config](const sdk::mediation::AdSdkInitInfo&) {
        MediationSdk::LoadInterstitial(config->InterstitialAdUnitId);
    });
    callbacks.Interstitial.OnAdLoadedEvent.Subscribe(
        [](const std::string& adUnitId, const sdk::mediation::AdDetails&) {
            MediationSdk::ShowInterstitial(adUnitId);
        });
    MediationSdk::SetSdkKey(config->AdapterSdkKey);
    MediationSdk::InitializeSdk();
}

}  // namespace

void RegisterAdsDemo(engine::SceneManager& scenes) {
    scenes.Register("ads_demo", {nullptr, BuildAdsDemo});
}

}  // namespace lanternfall::demos
