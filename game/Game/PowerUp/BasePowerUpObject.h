#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/Common/TriggerObserver.h"

namespace Game::Characters {
class HeroRoot;
}
namespace Infrastructure::Sound {
class ISoundService;
}

namespace Game::PowerUp {

// A pick-up: it takes effect when the selected hero walks into its trigger, and is gone at
// once. Heroes following on their own and objects pass through it.
class BasePowerUpObject : public engine::Component {
public:
    engine::Ref<Common::TriggerObserver> trigger;

    bool Collected() const { return _collected; }

    void Start() override;
    void OnDestroy() override;

protected:
    virtual void OnHeroNearby(Characters::HeroRoot& heroRoot) = 0;
    // Plays the pick-up chime, then takes the pick-up out of the level in this same step;
    // its trigger meets nothing more.
    void Remove();

    // Set by each kind's Construct; none in a bare scene, where collecting is silent.
    Infrastructure::Sound::ISoundService* _soundService = nullptr;

private:
    void HeroCheck(engine::Collider* other);

    bool _collected = false;
    bool _subscribed = false;
};

}  // namespace Game::PowerUp
