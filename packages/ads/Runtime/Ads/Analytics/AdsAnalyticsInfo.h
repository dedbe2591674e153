/*
 * Keeps the fixed text values of ad event parameters in one place, so that senders spell them
 * alike. The strings go out as they stand, so editing one changes the reported data.
 */
#pragma once

namespace com::velmoor::ads::Runtime::Ads::Analytics {

// Values of the ad events' "ad_type" and "result".
struct AdsAnalyticsInfo {
    static constexpr const char* Rewarded = "rewarded";
    static constexpr const char* Interstitial = "interstitial";
    static constexpr const char* Watched = "watched";
    static constexpr const char* Clicked = "clicked";
    // A different value from Cancel, which is "cancel"; the two are not interchangeable.
    static constexpr const char* Canceled = "canceled";
    static constexpr const char* Success = "success";
    static constexpr const char* NotAvailable = "not_available";
    static constexpr const char* Start = "start";
    static constexpr const char* Cancel = "cancel";
    static constexpr const char* Fail = "fail";
};

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics
