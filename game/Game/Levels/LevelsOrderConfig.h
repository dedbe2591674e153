#pragma once
#include <string>
#include <vector>

#include "engine/assets/ConfigAsset.h"

namespace Game::Levels {

// The order in which levels are played: names of resources below "levels/"; position 0
// is the first level.
class LevelsOrderConfig : public engine::ConfigAsset {
public:
    std::vector<std::string> levelsOrder;
};

}  // namespace Game::Levels
