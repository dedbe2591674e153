/*
 * Registers the ad events with the container so that AdsAnalytics can be built with all of them.
 * Each event type is bound together with the payload that supplies its parameters, and the sender
 * is bound last as a single instance.
 */
#include "packages/ads/Runtime/Ads/Analytics/AdsAnalyticsInstaller.h"

#include "packages/ads/Runtime/Ads/Analytics/AdsAnalytics.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Payloads/InterAdsAvailablePayload.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Payloads/InterAdsStartedPayload.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Payloads/InterAdsWatchPayload.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Payloads/VideoAdsAvailablePayload.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Payloads/VideoAdsStartedPayload.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/Payloads/VideoAdsWatchPayload.h"

namespace com::velmoor::ads::Runtime::Ads::Analytics {

using com::velmoor::analytics::IPayload;
using namespace Events;
using namespace Events::Payloads;

namespace {

// Payload and Event must be given as a matching pair, since nothing here checks that they belong
// together.
template <class Payload, class Event>
void BindEvent(engine::di::DiContainer& container) {
    // All payloads are bound to the same IPayload interface, so the condition on the receiving
    // type tells them apart: VideoAdsWatchEvent gets VideoAdsWatchPayload and no other. The
    // `template` keyword is required because the expression depends on Payload.
    container.Bind<IPayload>().To<Payload>().AsSingle().template WhenInjectedInto<Event>();
    container.Bind<Event>().AsSingle();
}

}  // namespace

void AdsAnalyticsInstaller::InstallBindings(engine::di::DiContainer& container) {
    BindEvent<VideoAdsAvailablePayload, VideoAdsAvailableEvent>(container);
    BindEvent<InterAdsAvailablePayload, InterAdsAvailableEvent>(container);
    BindEvent<VideoAdsStartedPayload, VideoAdsStartedEvent>(container);
    BindEvent<InterAdsStartedPayload, InterAdsStartedEvent>(container);
    BindEvent<VideoAdsWatchPayload, VideoAdsWatchEvent>(container);
    BindEvent<InterAdsWatchPayload, InterAdsWatchEvent>(container);
    container.Bind<AdsAnalytics>().AsSingle();
}

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics
