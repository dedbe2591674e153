#pragma once

namespace Reward {

struct RewardConfig;

// The reward of the level loaded in the game scene.
class ILevelRewardProvider {
public:
    virtual ~ILevelRewardProvider() = default;
    // None until the level's preload sets it.
    virtual const RewardConfig* Reward() const = 0;
    virtual void SetReward(const RewardConfig* config) = 0;
};

}  // namespace Reward
