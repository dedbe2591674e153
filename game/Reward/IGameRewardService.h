#pragma once
#include <cstdint>

#include "game/Reward/GameResourceType.h"

namespace Reward {

class IGameRewardService {
public:
    virtual ~IGameRewardService() = default;
    // Credits amount of the resource to the player's wallet.
    virtual void GiveReward(GameResourceType type, int32_t amount) = 0;
};

}  // namespace Reward
