#include "game/Analytics/GameAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/Application.h"

namespace Analytics {

void GameAnalytics::SendStartLevelEvent() {
    _userProfile.SetStartLevelTime(static_cast<int32_t>(engine::WallClock::UtcNowSeconds()));
}

void GameAnalytics::SendFinishLevelEvent(const std::string& result, float progress) {
    _userProfile.SetLastLevelResult(result);
    _userProfile.SetLastLevelProgress(progress);
}

}  // namespace Analytics
