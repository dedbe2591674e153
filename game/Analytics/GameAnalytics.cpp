#include "game/Analytics/GameAnalytics.h"

<<<<<<< HEAD
#include "game/Analytics/Common/GameEvents.h"
#include "packages/engineextensions/DateTimeExtensions.h"

namespace Analytics {

using com::velmoor::engineextensions::DateTimeExtensions;

void GameAnalytics::SendStartLevelEvent() {
    _userProfile.SetStartLevelTime(DateTimeExtensions::UnixTimeToSeconds(DateTimeExtensions::UtcNow()));
    _startLevelEventCommand.Execute(Common::GameEvents::LevelStart, true);
=======
#include "engine/core/Log.h"
#include "engine/core/Application.h"

namespace Analytics {

void GameAnalytics::SendStartLevelEvent() {
    _userProfile.SetStartLevelTime(static_cast<int32_t>(engine::WallClock::UtcNowSeconds()));
>>>>>>> wt/flow
}

void GameAnalytics::SendFinishLevelEvent(const std::string& result, float progress) {
    _userProfile.SetLastLevelResult(result);
    _userProfile.SetLastLevelProgress(progress);
<<<<<<< HEAD
    _finishLevelEventCommand.Execute(Common::GameEvents::LevelFinish, true);
=======
>>>>>>> wt/flow
}

}  // namespace Analytics
