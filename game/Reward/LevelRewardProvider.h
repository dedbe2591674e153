/*
 * Keeps one shared reward: SetReward replaces it, and Reward hands out a reference to the member
 * itself, so a caller that must keep the old reward copies the pointer.
 */
#pragma once
#include <memory>
#include <utility>

#include "engine/di/Register.h"
#include "game/Reward/ILevelRewardProvider.h"

namespace Reward {

class LevelRewardProvider : public ILevelRewardProvider {
public:
    const std::shared_ptr<RewardConfig>& Reward() const override { return _currentReward; }
    void SetReward(std::shared_ptr<RewardConfig> config) override { _currentReward = std::move(config); }

private:
    std::shared_ptr<RewardConfig> _currentReward;
};
DI_REGISTER(LevelRewardProvider, ILevelRewardProvider);

}  // namespace Reward
