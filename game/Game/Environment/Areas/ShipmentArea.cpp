/*
 * Counts the necessary objects inside one area and fires the victory signal when the count equals
 * the level's total. Adding and removing both end in CheckWin, so a win is only ever tested when
 * the count changes.
 */
#include "game/Game/Environment/Areas/ShipmentArea.h"

#include "game/Game/Environment/Areas/DeliveryPop.h"
#include "game/Game/Environment/Services/FollowPointerService.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"
#include "game/Infrastructure/Signals/Signals.h"

namespace Game::Environment::Areas {

void ShipmentArea::Start() {
    if (_followPointer) _followPointer->SetTarget(&transform());
}

void ShipmentArea::AddObject(InteractiveObjects::InteractiveObjectRoot* root) {
    // RemoveObject applies the same filter, so objects that don't count leave the total untouched
    // both ways.
    if (!root || !root->IsNecessaryObject()) return;
    ++_objectsInArea;
    if (auto* pop = gameObject().GetComponent<DeliveryPop>()) pop->Play();
    CheckWin();
}

void ShipmentArea::RemoveObject(InteractiveObjects::InteractiveObjectRoot* root) {
    if (!root || !root->IsNecessaryObject()) return;
    --_objectsInArea;
    CheckWin();
}

void ShipmentArea::CheckWin() {
    if (!_necessaryObjects || !_signalBus) return;
    if (_objectsInArea != _necessaryObjects->Count() || _isWin) return;
    // Set before firing, so a handler that changes the count cannot trigger a second victory.
    _isWin = true;
    _signalBus->Fire<Infrastructure::Signals::VictoryLevelSignal>();
}

}  // namespace Game::Environment::Areas
