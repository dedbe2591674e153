#pragma once
#include <string>

<<<<<<< HEAD
#include "engine/di/Register.h"
#include "game/Analytics/Commands/SendFinishLevelEventCommand.h"
#include "game/Analytics/Commands/SendStartLevelEventCommand.h"
=======
#include "engine/core/Application.h"
#include "engine/di/Register.h"
>>>>>>> wt/flow
#include "packages/userprofile/UserProfile.h"

namespace Analytics {

<<<<<<< HEAD
// The game's level events. The facts the finish event reports are kept in the profile, so
// a level's time counts from its start event even across a restart of the game.
class GameAnalytics {
public:
    DI_INJECT(GameAnalytics(com::velmoor::userprofile::UserProfile& userProfile,
                            Commands::SendStartLevelEventCommand& startLevelEventCommand,
                            Commands::SendFinishLevelEventCommand& finishLevelEventCommand))
        : _userProfile(userProfile),
          _startLevelEventCommand(startLevelEventCommand),
          _finishLevelEventCommand(finishLevelEventCommand) {}

    void SendStartLevelEvent();
    // result is "win" or "lose".
    void SendFinishLevelEvent(const std::string& result, float progress);

private:
    com::velmoor::userprofile::UserProfile& _userProfile;
    Commands::SendStartLevelEventCommand& _startLevelEventCommand;
    Commands::SendFinishLevelEventCommand& _finishLevelEventCommand;
};
=======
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
>>>>>>> wt/flow

}  // namespace Analytics
