#include "game/Game/InteractiveObjects/Hold/HoldPoint.h"

#include <cmath>

#include "engine/core/Math.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/InteractiveObjects/Hold/HandsTargets.h"

namespace Game::InteractiveObjects::Hold {

void BaseHold::SetOwner(Characters::HeroRoot* hero) {
    _owner = engine::Ref<Characters::HeroRoot>(hero);
}

void HoldPoint::StartHold(Characters::HeroRoot* hero) {
    _onHoldStart.Invoke(this, hero);
}

void HoldPoint::CompleteHold(Characters::HeroRoot* hero) {
    SetOwner(hero);
    _onHoldComplete.Invoke(this, hero);
}

void HoldPoint::BreakHold(Characters::HeroRoot* hero) {
    if (hero && hero == Owner()) {
        SetOwner(nullptr);
        _onHoldEnd.Invoke(this, hero);
    }
    _onHoldBreak.Invoke(this, hero);
}

void HandsTargets::Level() {
    // Unmoved since it was last level: nothing to do (most objects rest).
    if (transform().changeVersion() == _levelledVersion) return;
    const engine::Vector3 angles = transform().eulerAngles();
    // Level already (an object at rest or carried upright): leave the transforms clean.
    if (std::abs(angles.z) >= 1e-3f) transform().SetEulerAngles(engine::Vector3(angles.x, angles.y, 0));
    _levelledVersion = transform().changeVersion();
}

}  // namespace Game::InteractiveObjects::Hold
