#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "game/Game/Levels/Stars/LevelStarsConfig.h"
#include "game/Reward/RewardConfig.h"

namespace Game::Levels {

// On the root of every level resource: what winning it pays and its star time limits.
class GameLevel : public engine::Component {
public:
    std::shared_ptr<Reward::RewardConfig> reward;
    std::shared_ptr<Stars::LevelStarsConfig> stars;
};

}  // namespace Game::Levels
