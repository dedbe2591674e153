/*
 * Pays the configured coins, reports where they were picked up and removes the pick-up; without a
 * reward service or config it still goes, but pays nothing.
 */
#include "game/Game/PowerUp/Money/MoneyPowerUpObject.h"

#include "game/Reward/IGameRewardService.h"

namespace Game::PowerUp::Money {

void MoneyPowerUpObject::OnHeroNearby(Characters::HeroRoot&) {
    if (_reward && _config) _reward->GiveReward(Reward::GameResourceType::Coins, _config->ExtraMoney());
    if (_collectedCoins) _collectedCoins->Collected(transform().position());
    Remove();
}

}  // namespace Game::PowerUp::Money
