/*
 * Registers the reward asset's fields and the resource names at static initialisation. A new
 * GameResourceType needs its own entry in the enum table before assets can name it.
 */
#include "game/Reward/RewardConfig.h"

#include "engine/assets/ComponentRegistry.h"

namespace Reward {
namespace {

const engine::EnumRegistration<GameResourceType> kGameResourceType("GameResourceType",
                                                                   {{"Coins", GameResourceType::Coins}});

const engine::ConfigRegistration<RewardConfig> kRewardConfig("RewardConfig", [](auto& type) {
    type.Field("resourceType", &RewardConfig::resourceType);
    type.Field("amount", &RewardConfig::amount);
    type.Field("icon", &RewardConfig::icon);
    type.Field("flyResourcePrefab", &RewardConfig::flyResourcePrefab);
});

}  // namespace
}  // namespace Reward
