/*
 * Holds the names under which ad events are sent, with the prefix "video_ads" or "inter_ads"
 * telling the ad types apart. AdsAnalytics.cpp passes them to the event commands.
 */
#pragma once

namespace com::velmoor::ads::Runtime::Ads::Analytics {

struct EventNames {
    static constexpr const char* VideoAdsAvailable = "video_ads_available";
    static constexpr const char* VideoAdsStarted = "video_ads_started";
    static constexpr const char* VideoAdsWatch = "video_ads_watch";
    static constexpr const char* InterAdsAvailable = "inter_ads_available";
    static constexpr const char* InterAdsStarted = "inter_ads_started";
    static constexpr const char* InterAdsWatch = "inter_ads_watch";
};

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics
