#pragma once
#include <cstdint>
#include <string>

#include "engine/assets/ConfigAsset.h"
#include "engine/assets/PrefabRef.h"
#include "game/Reward/GameResourceType.h"

namespace Reward {

// What a level pays, as a configuration asset (assets/configs/..., type "RewardConfig").
class RewardConfig : public engine::ConfigAsset {
public:
    GameResourceType resourceType = GameResourceType::Coins;
    int32_t amount = 0;
    // Sprite shown beside the amount on the victory screen: a path under the assets folder
    // ("sprites/coin.png"), loaded by the UI's sprite library.
    std::string icon;
    // The item that flies to the wallet in the flying reward.
    engine::PrefabRef<> flyResourcePrefab;
};

}  // namespace Reward
