/*
 * Pairs each send method with its event command and its name from EventNames. The methods keep no
 * state and do not check the order in which they are called. Parameters are not passed here, so
 * the ad's data provider must be filled before a send.
 */
#include "packages/ads/Runtime/Ads/Analytics/AdsAnalytics.h"

#include "packages/ads/Runtime/Ads/Analytics/EventNames.h"

namespace com::velmoor::ads::Runtime::Ads::Analytics {

void AdsAnalytics::SendVideoAdsAvailableEvent() {
    _videoAdsAvailableEvent.Execute(EventNames::VideoAdsAvailable, false);
}
void AdsAnalytics::SendVideoAdsStartedEvent() {
    _videoAdsStartedEvent.Execute(EventNames::VideoAdsStarted, false);
}
void AdsAnalytics::SendVideoAdsWatchEvent() {
    _videoAdsWatchEvent.Execute(EventNames::VideoAdsWatch, false);
}
void AdsAnalytics::SendInterstitialAvailableEvent() {
    _interAdsAvailableEvent.Execute(EventNames::InterAdsAvailable, false);
}
void AdsAnalytics::SendInterstitialStartedEvent() {
    _interAdsStartedEvent.Execute(EventNames::InterAdsStarted, false);
}
void AdsAnalytics::SendInterstitialWatchEvent() {
    _interAdsWatchEvent.Execute(EventNames::InterAdsWatch, false);
}

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics
