/*
 * Declares the pick-up that takes time off the level timer. Construct supplies the timer and the
 * config with the amount, and OnHeroNearby is the hook the base class leaves for the effect.
 */
#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "game/Game/PowerUp/BasePowerUpObject.h"
#include "game/Game/PowerUp/Times/TimePowerUpConfig.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Game::Levels::Times {
class ILevelTimeService;
}

namespace Game::PowerUp::Times {

// Winds the level timer back, never below 0.
class TimePowerUpObject : public BasePowerUpObject, public Infrastructure::LateInjection::ILateInjectable {
public:
    void Construct(Levels::Times::ILevelTimeService& levelTime, std::shared_ptr<TimePowerUpConfig> config,
                   Infrastructure::Sound::ISoundService* soundService) {
        // Kept as a plain pointer without ownership, so the timer has to live for as long as this
        // pick-up may use it.
        _levelTime = &levelTime;
        _soundService = soundService;
        _config = std::move(config);
    }
    engine::GameObject& InjectReference() override { return gameObject(); }

protected:
    void OnHeroNearby(Characters::HeroRoot& heroRoot) override;

private:
    Levels::Times::ILevelTimeService* _levelTime = nullptr;
    std::shared_ptr<TimePowerUpConfig> _config;
};

}  // namespace Game::PowerUp::Times
