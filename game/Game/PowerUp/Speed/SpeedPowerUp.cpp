/*
 * Raises the hero's speed modifier for a limited time, then takes the same amount off once,
 * whether the time runs out or the component is destroyed first.
 */
#include "game/Game/PowerUp/Speed/SpeedPowerUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Game::PowerUp::Speed {

void SpeedPowerUp::Awake() {
    _stats = gameObject().GetComponent<Characters::HeroStats>();
}

void SpeedPowerUp::Apply() {
    if (_applying) return;
    _applying = true;
    _added = Modifier;
    if (_stats) _stats->SpeedModifier += _added;
}

void SpeedPowerUp::Update() {
    Time -= engine::Time::deltaTime();
    if (Time > 0) return;
    Withdraw();
    engine::Destroy(*this);
}

void SpeedPowerUp::OnDestroy() {
    Withdraw();
}

void SpeedPowerUp::Withdraw() {
    // Update withdraws before destroying the component, and OnDestroy withdraws again; this test
    // stops a second subtraction.
    if (!_applying) return;
    _applying = false;
    if (_stats) _stats->SpeedModifier -= _added;
}

}  // namespace Game::PowerUp::Speed
