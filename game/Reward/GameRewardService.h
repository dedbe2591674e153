#pragma once
#include <map>
#include <stdexcept>
#include <string>

#include "engine/di/Register.h"
#include "game/Reward/IGameRewardService.h"
#include "packages/userprofile/UserProfile.h"

namespace Reward {

// A resource type that has no wallet id.
class RewardException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Credits rewards to the profile's wallet, under the wallet id of each resource type.
class GameRewardService : public IGameRewardService {
public:
    DI_INJECT(GameRewardService(com::velmoor::userprofile::UserProfile& userProfile));

    // A change that would take the wallet below 0 is refused by the profile, silently.
    // Throws RewardException for a type without a wallet id.
    void GiveReward(GameResourceType type, int32_t amount) override;

private:
    com::velmoor::userprofile::UserProfile& _userProfile;
    std::map<GameResourceType, std::string> _resourceMap;
};
DI_REGISTER(GameRewardService, IGameRewardService);

}  // namespace Reward
