#pragma once
#include <string>

namespace Game::Levels {

// Puts a level that could not be loaded on screen and in the log, in place of the level.
class LevelLoadErrorView {
public:
    static constexpr const char* kObjectName = "LevelLoadError";
    static void Show(const std::string& message);
};

}  // namespace Game::Levels
