#pragma once
#include <cstdint>

#include "game/Reward/GameResourceType.h"

namespace Reward {

// What a level pays: set per level in its configuration.
struct RewardConfig {
    GameResourceType resourceType = GameResourceType::Coins;
    int32_t amount = 0;
};

}  // namespace Reward
