/*
 * Declares the coin pick-up, which has nothing to pay with until Construct hands it a reward
 * service and a config. The base class watches for the hero, and OnHeroNearby then uses what
 * Construct stored.
 */
#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "game/Game/PowerUp/BasePowerUpObject.h"
#include "game/Game/PowerUp/Money/CollectedCoins.h"
#include "game/Game/PowerUp/Money/MoneyPowerUpConfig.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Reward {
class IGameRewardService;
}

namespace Game::PowerUp::Money {

// Pays coins into the wallet at once, whether or not the level is won.
class MoneyPowerUpObject : public BasePowerUpObject, public Infrastructure::LateInjection::ILateInjectable {
public:
    // The sound service and collectedCoins may be null, the reward service may not. The pick-up
    // owns none of the three, so they must outlive its use of them; only the config is shared.
    void Construct(Reward::IGameRewardService& reward, std::shared_ptr<MoneyPowerUpConfig> config,
                   Infrastructure::Sound::ISoundService* soundService, CollectedCoins* collectedCoins) {
        _reward = &reward;
        _collectedCoins = collectedCoins;
        _soundService = soundService;
        _config = std::move(config);
    }
    engine::GameObject& InjectReference() override { return gameObject(); }

protected:
    void OnHeroNearby(Characters::HeroRoot& heroRoot) override;

private:
    Reward::IGameRewardService* _reward = nullptr;
    std::shared_ptr<MoneyPowerUpConfig> _config;
    CollectedCoins* _collectedCoins = nullptr;  // none outside the game scene
};

}  // namespace Game::PowerUp::Money
