#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/Common/TriggerObserver.h"

namespace Game::Characters {
class HeroRoot;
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
    // Takes the pick-up out of the level in this same step; its trigger meets nothing more.
    void Remove();

private:
    void HeroCheck(engine::Collider* other);

    bool _collected = false;
    bool _subscribed = false;
};

}  // namespace Game::PowerUp
