#pragma once
#include <string>

#include "engine/core/Application.h"
#include "engine/di/Register.h"
#include "packages/userprofile/UserProfile.h"

namespace Analytics {

// The level events' sender. For now it keeps the facts the finish event needs in the
// profile; the event commands that deliver "level_start" and "level_finish" to the
// networks come with the analytics module and plug in here.
class GameAnalytics {
public:
    DI_INJECT(GameAnalytics(com::velmoor::userprofile::UserProfile& userProfile)) : _userProfile(userProfile) {}
    virtual ~GameAnalytics() = default;

    virtual void SendStartLevelEvent();
    virtual void SendFinishLevelEvent(const std::string& result, float progress);

private:
    com::velmoor::userprofile::UserProfile& _userProfile;
};
DI_REGISTER(GameAnalytics);

}  // namespace Analytics
