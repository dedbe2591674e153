#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/Characters/HeroStats.h"

namespace Game::PowerUp::Speed {

// A hero's running speed boost, added to the hero by a speed pick-up and removed when its
// time is up.
class SpeedPowerUp : public engine::Component {
public:
    float Time = 0;      // seconds left
    float Modifier = 0;  // added to the hero's speed modifier

    bool Applying() const { return _applying; }
    // Adds Modifier to the hero's speed modifier; a boost already applying adds nothing.
    void Apply();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Withdraw();

    engine::Ref<Characters::HeroStats> _stats;
    bool _applying = false;
    // What was added, so that exactly that comes off again even if Modifier changed since.
    float _added = 0;
};

}  // namespace Game::PowerUp::Speed
