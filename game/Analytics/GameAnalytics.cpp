/*
 * Stores the facts of a level event in the profile before executing its command, because the
 * finish payload reads start time, result and progress back from there.
 */
#include "game/Analytics/GameAnalytics.h"

#include "game/Analytics/Common/GameEvents.h"
#include "packages/engineextensions/DateTimeExtensions.h"

namespace Analytics {

using com::velmoor::engineextensions::DateTimeExtensions;

void GameAnalytics::SendStartLevelEvent() {
    // Whole seconds, since the finish payload subtracts this from its own clock reading.
    _userProfile.SetStartLevelTime(DateTimeExtensions::UnixTimeToSeconds(DateTimeExtensions::UtcNow()));
    _startLevelEventCommand.Execute(Common::GameEvents::LevelStart, true);
}

void GameAnalytics::SendFinishLevelEvent(const std::string& result, float progress) {
    _userProfile.SetLastLevelResult(result);
    _userProfile.SetLastLevelProgress(progress);
    _finishLevelEventCommand.Execute(Common::GameEvents::LevelFinish, true);
}

}  // namespace Analytics
