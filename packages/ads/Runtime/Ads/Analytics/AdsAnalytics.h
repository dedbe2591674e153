/*
 * Offers one send method per ad event, so callers need to know neither event names nor command
 * objects. Three methods serve video ads and three serve interstitials, each group covering
 * available, started and watch. The object holds only references to its injected commands, which
 * do the sending.
 */
#pragma once
#include "engine/di/Register.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/InterAdsAvailableEvent.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/InterAdsStartedEvent.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/InterAdsWatchEvent.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/VideoAdsAvailableEvent.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/VideoAdsStartedEvent.h"
#include "packages/ads/Runtime/Ads/Analytics/Events/VideoAdsWatchEvent.h"

namespace com::velmoor::ads::Runtime::Ads::Analytics {

// Sends the six ad events; each reads its parameters from its ad type's data provider at
// the moment it is sent.
class AdsAnalytics {
public:
    // Each parameter has its own type, which is how the container finds the matching event for it.
    DI_INJECT(AdsAnalytics(Events::VideoAdsAvailableEvent& videoAdsAvailableEvent,
                           Events::VideoAdsStartedEvent& videoAdsStartedEvent,
                           Events::VideoAdsWatchEvent& videoAdsWatchEvent,
                           Events::InterAdsAvailableEvent& interAdsAvailableEvent,
                           Events::InterAdsStartedEvent& interAdsStartedEvent,
                           Events::InterAdsWatchEvent& interAdsWatchEvent))
        : _videoAdsAvailableEvent(videoAdsAvailableEvent),
          _videoAdsStartedEvent(videoAdsStartedEvent),
          _videoAdsWatchEvent(videoAdsWatchEvent),
          _interAdsAvailableEvent(interAdsAvailableEvent),
          _interAdsStartedEvent(interAdsStartedEvent),
          _interAdsWatchEvent(interAdsWatchEvent) {}

    void SendVideoAdsAvailableEvent();
    void SendVideoAdsStartedEvent();
    void SendVideoAdsWatchEvent();
    void SendInterstitialAvailableEvent();
    void SendInterstitialStartedEvent();
    // Placement and result must already be set in the interstitial data provider, because the
    // payload reads both while the event is built; resetting the provider first would send them
    // empty.
    void SendInterstitialWatchEvent();

private:
    // Not owned: the commands are bound as single instances by the installer and must outlive this
    // object.
    Events::VideoAdsAvailableEvent& _videoAdsAvailableEvent;
    Events::VideoAdsStartedEvent& _videoAdsStartedEvent;
    Events::VideoAdsWatchEvent& _videoAdsWatchEvent;
    Events::InterAdsAvailableEvent& _interAdsAvailableEvent;
    Events::InterAdsStartedEvent& _interAdsStartedEvent;
    Events::InterAdsWatchEvent& _interAdsWatchEvent;
};

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics
