/*
 * Holds what the presenters of both ad types share: start and stop behind a module flag, event
 * subscription, the level and time checks, and the single answer to the caller. Ad events arrive
 * at private handlers that forward to the derived class's virtual methods. The cool-down lives in
 * the saved ads data, so SetupInterTimer and CheckInterTime work on the same value.
 */
#include "packages/ads/Runtime/Presenters/BaseAdsPresenter.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "packages/engineextensions/DateTimeExtensions.h"

namespace com::velmoor::ads::Runtime::Presenters {

using engineextensions::DateTimeExtensions;

// The member pointer selects which enabled flag of the config governs this presenter, so the base
// class needs no knowledge of its ad type.
BaseAdsPresenter::BaseAdsPresenter(
    Runtime::Ads::IAds& ads, AdsModuleConfig& config, savesystem::Runtime::Base::DataContainer& dataContainer,
    userprofile::UserProfile& userProfile, Runtime::Ads::Analytics::AdsAnalytics& analytics,
    Runtime::Ads::Analytics::Events::Helper::IAdAnalyticsDataProvider& analyticsDataProvider,
    bool AdsModuleConfig::*moduleFlag)
    : Ads(ads),
      Config(config),
      AdsData(dataContainer.Get<Data::AdsDataContainer>()),
      UserProfile(userProfile),
      Analytics(analytics),
      AnalyticsDataProvider(analyticsDataProvider),
      _moduleFlag(moduleFlag) {}

void BaseAdsPresenter::Initialize() {
    if (Config.*_moduleFlag) Ads.Initialize();
}

void BaseAdsPresenter::Dispose() {
    // Tests the same flag as Initialize; it must not change in between, or the ad type would be
    // left running or be disposed without a start.
    if (Config.*_moduleFlag) Ads.Dispose();
}

void BaseAdsPresenter::SubscribeAdsEvents() {
    Ads.OnClicked.Subscribe(this, &BaseAdsPresenter::OnAdsClicked);
    Ads.OnDisplayed.Subscribe(this, &BaseAdsPresenter::OnAdsDisplayed);
    Ads.OnHidden.Subscribe(this, &BaseAdsPresenter::OnAdsHidden);
    Ads.OnFailedToDisplay.Subscribe(this, &BaseAdsPresenter::OnAdsFailedToDisplay);
}

// Must mirror SubscribeAdsEvents; a derived class that adds an event in one override has to remove
// it in the other.
void BaseAdsPresenter::UnsubscribeAdsEvents() {
    Ads.OnClicked.Unsubscribe(this, &BaseAdsPresenter::OnAdsClicked);
    Ads.OnDisplayed.Unsubscribe(this, &BaseAdsPresenter::OnAdsDisplayed);
    Ads.OnHidden.Unsubscribe(this, &BaseAdsPresenter::OnAdsHidden);
    Ads.OnFailedToDisplay.Unsubscribe(this, &BaseAdsPresenter::OnAdsFailedToDisplay);
}

int32_t BaseAdsPresenter::Now() {
    return DateTimeExtensions::UnixTimeToSeconds(DateTimeExtensions::UtcNow());
}

bool BaseAdsPresenter::CheckInterTime() const {
    // The exact second counts as reached, and the initial 0 lets the first interstitial through.
    return Now() >= AdsData.NextShowInterTime();
}

bool BaseAdsPresenter::CheckStartedAdsLevel() const {
    // Level() counts from 0, hence the + 1. With adsStartedLevel 3, Level() 2 gives 3 > 3 and no
    // ad, while Level() 3 gives 4 > 3 and passes.
    return UserProfile.Level() + 1 > Config.adsStartedLevel;
}

void BaseAdsPresenter::SetupInterTimer() {
    // The cool-down comes from a configuration asset: one past the clock's range holds the
    // interstitials off for good rather than wrapping round to "now".
    const int64_t next = int64_t{Now()} + Config.timeBetweenInterstitials;
    // The sum is made in 64 bits and then clamped: 1,700,000,000 + 2,000,000,000 is stored as
    // 2,147,483,647.
    AdsData.SetNextInterTime(static_cast<int32_t>(
        std::clamp<int64_t>(next, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
}

void BaseAdsPresenter::Answer(AdsCallback& pending, bool success) {
    // The slot is emptied before the call, so a callback that starts another ad can store a new
    // callback there without losing it, and a second Answer finds nothing to call.
    AdsCallback callback = std::move(pending);
    pending = nullptr;
    if (callback) callback(success);
}

}  // namespace com::velmoor::ads::Runtime::Presenters
