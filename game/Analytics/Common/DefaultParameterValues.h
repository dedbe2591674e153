/*
 * Results a level finish can carry; the report counts LevelWin as a win.
 */
#pragma once

namespace Analytics::Common {

class DefaultParameterValues {
public:
    static constexpr const char* LevelWin = "win";
    static constexpr const char* LevelLose = "lose";
};

}  // namespace Analytics::Common
