/*
 * Changes the owner before raising the matching event, so listeners that ask Owner() or the
 * HoldManager already see the new state.
 */
#include "game/Game/InteractiveObjects/Hold/HoldPoint.h"

#include "engine/core/Math.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/InteractiveObjects/Hold/HandsTargets.h"

namespace Game::InteractiveObjects::Hold {

void HoldPoint::StartHold(Characters::HeroRoot* hero) {
    _onHoldStart.Invoke(this, hero);
}

void HoldPoint::CompleteHold(Characters::HeroRoot* hero) {
    SetOwner(hero);
    _onHoldComplete.Invoke(this, hero);
}

void HoldPoint::BreakHold(Characters::HeroRoot* hero) {
    // Owner() of a free hold is null, so without the first test a null hero would raise an end
    // nobody earned.
    if (hero && hero == Owner()) {
        SetOwner(nullptr);
        _onHoldEnd.Invoke(this, hero);
    }
    _onHoldBreak.Invoke(this, hero);
}

}  // namespace Game::InteractiveObjects::Hold
