#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "game/Game/PowerUp/BasePowerUpObject.h"
#include "game/Game/PowerUp/Speed/SpeedPowerUpConfig.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Game::Characters {
class LevelHeroes;
}

namespace Game::PowerUp::Speed {

// Every hero of the level runs faster for a while, not only the one that took it.
class SpeedPowerUpObject : public BasePowerUpObject, public Infrastructure::LateInjection::ILateInjectable {
public:
    void Construct(Characters::LevelHeroes& heroes, std::shared_ptr<SpeedPowerUpConfig> config,
                   Infrastructure::Sound::ISoundService* soundService) {
        _heroes = &heroes;
        _soundService = soundService;
        _config = std::move(config);
    }
    engine::GameObject& InjectReference() override { return gameObject(); }

protected:
    void OnHeroNearby(Characters::HeroRoot& heroRoot) override;

private:
    // A second pick-up while a boost runs refills its time and adds nothing more.
    void ApplyBoost(Characters::HeroRoot& hero);

    Characters::LevelHeroes* _heroes = nullptr;
    std::shared_ptr<SpeedPowerUpConfig> _config;
};

}  // namespace Game::PowerUp::Speed
