#pragma once
#include "engine/async/Task.h"

namespace Game::Levels {
class GameLevel;
}

namespace Infrastructure::Loaders {

class ILevelLoader {
public:
    virtual ~ILevelLoader() = default;
    // The level instantiated into the current scene.
    virtual engine::Task<Game::Levels::GameLevel*> Load() = 0;
};

}  // namespace Infrastructure::Loaders
