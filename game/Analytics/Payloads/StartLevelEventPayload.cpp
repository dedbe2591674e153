/*
 * Builds the level-start parameters in a new map for each call.
 */
#include "game/Analytics/Payloads/StartLevelEventPayload.h"

#include "game/Analytics/Common/Parameters.h"

namespace Analytics::Payloads {

using com::velmoor::analytics::ParameterMap;
using Common::Parameters;

std::shared_ptr<ParameterMap> StartLevelEventPayload::Get() {
    auto map = std::make_shared<ParameterMap>();
    // The same shift by one as in the finish event, so both report the same number for one loaded
    // level.
    map->Add(Parameters::LevelNumber, _levelAnalyticsDataProvider.LoadedLevelNumber() + 1);
    map->Add(Parameters::LevelCount, _userProfile.Level() + 1);
    map->Add(Parameters::LevelRandom, _levelAnalyticsDataProvider.RandomLevel());
    return map;
}

}  // namespace Analytics::Payloads
