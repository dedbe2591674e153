/*
 * Loads the module's settings and describes to the container how its objects fit together. Both ad
 * types use one adapter and one initializer, while conditional bindings give each its own loader,
 * presenter and analytics provider behind shared interfaces. The settings must be in place before
 * InstallBindings runs, because it binds that very instance.
 */
#include "packages/ads/Runtime/Installers/AdsServiceInstaller.h"

#include "engine/assets/Resources.h"
#include "engine/di/DiError.h"
#include "packages/ads/Runtime/Adapters/ApplovinAdsAdapter.h"
#include "packages/ads/Runtime/Ads/Analytics/AdsAnalyticsInstaller.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Helper/InterAnalyticsDataProvider.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Helper/RewardedAnalyticsDataProvider.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Payloads/InterAdsAvailablePayload.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Payloads/InterAdsStartedPayload.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Payloads/InterAdsWatchPayload.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Payloads/VideoAdsAvailablePayload.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Payloads/VideoAdsStartedPayload.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Payloads/VideoAdsWatchPayload.h"
#include "packages/ads/Runtime/Ads/InterstitialAds.h"
#include "packages/ads/Runtime/Ads/RewardedAds.h"
#include "packages/ads/Runtime/Initializer/AdapterInitializer.h"
#include "packages/ads/Runtime/Loaders/InterstitialLoader.h"
#include "packages/ads/Runtime/Loaders/RetryHelper.h"
#include "packages/ads/Runtime/Loaders/RewardedLoader.h"
#include "packages/ads/Runtime/Presenters/InterstitialPresenter.h"
#include "packages/ads/Runtime/Presenters/RewardedPresenter.h"
#include "packages/ads/Runtime/Services/AdsService.h"

namespace com::velmoor::ads::Runtime::Installers {

using engine::di::DiContainer;
using namespace Runtime::Ads::Analytics::Events::Helper;
using namespace Runtime::Ads::Analytics::Events::Payloads;

AdsServiceInstaller::AdsServiceInstaller(const engine::Json& fields) {
    // With no "config" field the path is "AdsModuleConfig", so the asset looked for is
    // configs/AdsModuleConfig.json.
    const std::string path = fields.value("config", std::string(AdsModuleConfig::kAssetPath));
    config = engine::Resources::LoadConfig<AdsModuleConfig>(path);
    // A missing asset stops the installation here, with the path in the message, instead of
    // leaving a null config to be bound later.
    if (!config)
        throw engine::di::DiError("AdsServiceInstaller: no AdsModuleConfig at 'configs/" + path + ".json'");
}

void AdsServiceInstaller::InstallBindings(DiContainer& container) {
    container.Bind<AdsModuleConfig>().FromInstance(config);
    // Must be a single instance: the loaders and ad types subscribe to events on the same adapter
    // object that they ask to load and show.
    container.Bind<Adapters::IAdsAdapter>().To<Adapters::ApplovinAdsAdapter>().AsSingle();
    // Shared by both ad types, so one SDK-ready signal starts both first loads.
    container.Bind<Initializer::IInitializer>().To<Initializer::AdapterInitializer>().AsSingle();
    // Each loader counts its own failures.
    container.Bind<Loaders::RetryHelper>().AsTransient();
    // IAdsLoader is bound twice, and the condition decides which loader a class receives.
    // InterstitialAds gets this one; a new ad type would need a conditional binding of its own.
    container.Bind<Loaders::IAdsLoader>()
        .To<Loaders::InterstitialLoader>()
        .AsSingle()
        .WhenInjectedInto<Runtime::Ads::InterstitialAds>();
    container.Bind<Loaders::IAdsLoader>()
        .To<Loaders::RewardedLoader>()
        .AsSingle()
        .WhenInjectedInto<Runtime::Ads::RewardedAds>();
    // Bound as IRewardedAds rather than IAds, because only that interface carries the
    // OnReceivedReward event.
    container.Bind<Runtime::Ads::IRewardedAds>()
        .To<Runtime::Ads::RewardedAds>()
        .AsSingle()
        .WhenInjectedInto<Presenters::RewardedPresenter>();
    // This IAds binding serves InterstitialPresenter alone; another class asking for IAds is not
    // covered by it.
    container.Bind<Runtime::Ads::IAds>()
        .To<Runtime::Ads::InterstitialAds>()
        .AsSingle()
        .WhenInjectedInto<Presenters::InterstitialPresenter>();
    // One data provider per ad type, shared by its presenter and its three payloads.
    container.Bind<IAdAnalyticsDataProvider>()
        .To<InterAnalyticsDataProvider>()
        .AsSingle()
        .WhenInjectedInto<Presenters::InterstitialPresenter, InterAdsAvailablePayload, InterAdsStartedPayload,
                          InterAdsWatchPayload>();
    // A new rewarded payload that needs this provider must be added to the list below, or the
    // condition will not match it.
    container.Bind<IAdAnalyticsDataProvider>()
        .To<RewardedAnalyticsDataProvider>()
        .AsSingle()
        .WhenInjectedInto<Presenters::RewardedPresenter, VideoAdsAvailablePayload, VideoAdsStartedPayload,
                          VideoAdsWatchPayload>();
    container.Bind<Presenters::InterstitialPresenter>().AsSingle();
    container.Bind<Presenters::RewardedPresenter>().AsSingle();
    // Makes the service available both under its own type and under the interfaces it implements,
    // all resolving to one instance.
    container.BindInterfacesAndSelfTo<Services::AdsService>().AsSingle();
    container.Install<Runtime::Ads::Analytics::AdsAnalyticsInstaller>();
}

}  // namespace com::velmoor::ads::Runtime::Installers
