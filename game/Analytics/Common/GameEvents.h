/*
 * Names of the level events, shared by sender and report so both match.
 */
#pragma once

namespace Analytics::Common {

class GameEvents {
public:
    static constexpr const char* LevelStart = "level_start";
    static constexpr const char* LevelFinish = "level_finish";
};

}  // namespace Analytics::Common
