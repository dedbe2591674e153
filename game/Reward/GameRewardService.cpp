/*
 * Pays rewards by looking up the wallet id of a resource type in a map filled by the constructor.
 * A type missing there throws before the profile is touched.
 */
#include "game/Reward/GameRewardService.h"

namespace Reward {

GameRewardService::GameRewardService(com::velmoor::userprofile::UserProfile& userProfile)
    : _userProfile(userProfile), _resourceMap{{GameResourceType::Coins, ToString(GameResourceType::Coins)}} {}

void GameRewardService::GiveReward(GameResourceType type, int32_t amount) {
    auto walletId = _resourceMap.find(type);
    if (walletId == _resourceMap.end())
        throw RewardException("Please, add string resource description for : " + ToString(type));
    _userProfile.TryUpdateWallet(walletId->second, amount);
}

}  // namespace Reward
