#pragma once
#include <memory>

#include "game/Reward/RewardConfig.h"

namespace Reward {

// The reward of the level loaded in the game scene.
class ILevelRewardProvider {
public:
    virtual ~ILevelRewardProvider() = default;
    // None until the level's preload sets it.
    virtual const std::shared_ptr<RewardConfig>& Reward() const = 0;
    virtual void SetReward(std::shared_ptr<RewardConfig> config) = 0;
};

}  // namespace Reward
