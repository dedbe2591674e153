/*
 * Builds the parameters of the level-finish event in a new map for each call. Start time, result
 * and progress must already be in the profile when Get runs.
 */
#include "game/Analytics/Payloads/FinishLevelEventPayload.h"

#include <cstdint>

#include "game/Analytics/Common/Parameters.h"
#include "packages/engineextensions/DateTimeExtensions.h"

namespace Analytics::Payloads {

using com::velmoor::analytics::ParameterMap;
using com::velmoor::analytics::ParameterValue;
using com::velmoor::engineextensions::DateTimeExtensions;
using Common::Parameters;

std::shared_ptr<ParameterMap> FinishLevelEventPayload::Get() {
    // A start of 1000 and a clock of 1090 give a time of 90; a start later than the clock gives a
    // negative time.
    const int64_t now = DateTimeExtensions::UnixTimeToSeconds(DateTimeExtensions::UtcNow());
    // In 64 bits: a start time read from a hand-edited save must not overflow the subtraction.
    const auto time = static_cast<int32_t>(now - int64_t{_userProfile.StartLevelTime()});
    const auto& result = _userProfile.LastLevelResult();

    auto map = std::make_shared<ParameterMap>();
    // Index 4 is sent as 5; the level count below is shifted the same way.
    map->Add(Parameters::LevelNumber, _levelAnalyticsDataProvider.LoadedLevelNumber() + 1);
    map->Add(Parameters::LevelCount, _userProfile.Level() + 1);
    map->Add(Parameters::LevelRandom, _levelAnalyticsDataProvider.RandomLevel());
    // With no result stored, the key is still added, with a default-constructed value.
    map->Add(Parameters::Result, result ? ParameterValue(*result) : ParameterValue());
    map->Add(Parameters::Time, time);
    map->Add(Parameters::Progress, _userProfile.LastLevelProgress());
    return map;
}

}  // namespace Analytics::Payloads
