#include "game/Game/InteractiveObjects/Interactions/ShipmentAreaInteraction.h"

#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"

namespace Game::InteractiveObjects::Interactions {

void ShipmentAreaInteraction::EnterArea(Environment::Areas::ShipmentArea* area) {
    _isInShipmentArea = true;
    if (auto* manager = holdManager.Get()) manager->CancelCapture();
    // The area may fire the victory before the counter hears of this object.
    area->AddObject(root.Get());
    OnEnter.Invoke(root.Get());
}

void ShipmentAreaInteraction::ExitArea(Environment::Areas::ShipmentArea* area) {
    _isInShipmentArea = false;
    area->RemoveObject(root.Get());
    OnExit.Invoke(root.Get());
}

}  // namespace Game::InteractiveObjects::Interactions
