#pragma once
#include "game/Reward/ILevelRewardProvider.h"

namespace Reward {

class LevelRewardProvider : public ILevelRewardProvider {
public:
    const RewardConfig* Reward() const override { return _currentReward; }
    void SetReward(const RewardConfig* config) override { _currentReward = config; }

private:
    // A configuration asset, alive for the whole run.
    const RewardConfig* _currentReward = nullptr;
};

}  // namespace Reward
