/*
 * Builds the parameters of the interstitial watch event from the loaded level, the user profile
 * and the ad's data provider. Each call fills a new map with the values current at that moment.
 */
#include "packages/ads/Runtime/Ads/Analytics/Events/Payloads/InterAdsWatchPayload.h"

#include "packages/ads/Runtime/Ads/Analytics/AdsAnalyticsInfo.h"
#include "packages/ads/Runtime/Ads/Analytics/AnalyticsHelper.h"
#include "packages/ads/Runtime/Ads/Analytics/ParameterNames.h"

namespace com::velmoor::ads::Runtime::Ads::Analytics::Events::Payloads {

using com::velmoor::analytics::ParameterMap;

std::shared_ptr<ParameterMap> InterAdsWatchPayload::Get() {
    auto map = std::make_shared<ParameterMap>();
    // Turns the 0-based position into a 1-based number: the first level, 0, is sent as 1.
    map->Add("level_number", _levelsDataProvider.LoadedLevelNumber() + 1);
    // Shifted in the same way, so a profile level of 4 is sent as 5.
    map->Add("level_count", _userProfile.Level() + 1);
    map->Add("level_random", _levelsDataProvider.RandomLevel());
    map->Add(ParameterNames::AdType, std::string(AdsAnalyticsInfo::Interstitial));
    map->Add(ParameterNames::Placement, _dataProvider.Placement());
    map->Add(ParameterNames::Connection, AnalyticsHelper::Connection());
    map->Add(ParameterNames::Result, _dataProvider.Result());
    return map;
}

}  // namespace com::velmoor::ads::Runtime::Ads::Analytics::Events::Payloads
