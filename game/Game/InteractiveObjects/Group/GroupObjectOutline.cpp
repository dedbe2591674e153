/*
 * Switches the outline between its three looks as captures start, break and change the number of
 * holders. Refresh recomputes the look from the current holders and remembers nothing between
 * events, while a capture's start needs a rule of its own.
 */
#include "game/Game/InteractiveObjects/Group/GroupObjectOutline.h"

namespace Game::InteractiveObjects::Group {

void GroupObjectOutline::Start() {
    if (!holdManager || !heroes) return;
    holdManager->OnHoldStart.Subscribe(this, &GroupObjectOutline::HoldStarted);
    holdManager->OnHoldBreak.Subscribe(this, &GroupObjectOutline::HoldBroken);
    heroes->OnHeroesStateChange.Subscribe(this, &GroupObjectOutline::Refresh);
    _subscribed = true;
}

void GroupObjectOutline::OnDestroy() {
    if (!_subscribed) return;
    if (holdManager) {
        holdManager->OnHoldStart.Unsubscribe(this, &GroupObjectOutline::HoldStarted);
        holdManager->OnHoldBreak.Unsubscribe(this, &GroupObjectOutline::HoldBroken);
    }
    if (heroes) heroes->OnHeroesStateChange.Unsubscribe(this, &GroupObjectOutline::Refresh);
    _subscribed = false;
}

void GroupObjectOutline::Refresh() {
    if (!outline) return;
    if (heroes && heroes->IsEnoughHeroes())
        outline->Captured();
    else if (holdManager && holdManager->IsAnyoneHold())
        outline->ReadyToCapture();
    else
        outline->Default();
}

// A hold gets its owner only on completion, so during a first capture nobody holds yet and Refresh
// would choose Default. The ready look is therefore set directly, unless someone already holds.
void GroupObjectOutline::HoldStarted(Hold::BaseHold*, Characters::HeroRoot*) {
    if (holdManager && holdManager->IsAnyoneHold())
        Refresh();
    else if (outline)
        outline->ReadyToCapture();
}

}  // namespace Game::InteractiveObjects::Group
