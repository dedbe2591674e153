#pragma once
#include <string>

#include "engine/di/Register.h"
#include "game/Analytics/Commands/SendFinishLevelEventCommand.h"
#include "game/Analytics/Commands/SendStartLevelEventCommand.h"
#include "packages/userprofile/UserProfile.h"

namespace Analytics {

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

}  // namespace Analytics
