/*
 * Hooks the shipment-area events of each necessary object as it registers and passes them on
 * through one enter and one exit event. Objects registered before Initialize are not looked up, so
 * it has to run first. _hooked records the interactions subscribed to, which lets LateDispose
 * release them without searching the objects again.
 */
#include "game/Game/InteractiveObjects/Services/NecessaryObjectsEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Game/InteractiveObjects/Interactions/ShipmentAreaInteraction.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"

namespace Game::InteractiveObjects::Services {

using Interactions::ShipmentAreaInteraction;

void NecessaryObjectsEvents::Initialize() {
    _necessaryLevelObjects.OnAddItem.Subscribe(this, &NecessaryObjectsEvents::OnObjectAdded);
}

void NecessaryObjectsEvents::LateDispose() {
    // Cut first, so no further object is hooked while the existing ones are released.
    _necessaryLevelObjects.OnAddItem.Unsubscribe(this, &NecessaryObjectsEvents::OnObjectAdded);
    for (const auto& hooked : _hooked) {
        // An interaction that has been destroyed yields null here and needs no unsubscribing.
        if (ShipmentAreaInteraction* interaction = hooked.Get()) {
            interaction->OnEnter.Unsubscribe(this, &NecessaryObjectsEvents::ShipmentAreaEntered);
            interaction->OnExit.Unsubscribe(this, &NecessaryObjectsEvents::ShipmentAreaExited);
        }
    }
    _hooked.clear();
}

void NecessaryObjectsEvents::OnObjectAdded(InteractiveObjectRoot* root) {
    if (!root) return;
    // The count reads the one on the root object; the events may come from further down.
    auto* interaction = root->gameObject().GetComponent<ShipmentAreaInteraction>();
    if (!interaction) {
        engine::Log::Error(
            "Necessary object '{}' has no ShipmentAreaInteraction on its root object: it cannot be delivered",
            root->gameObject().name());
        // An interaction found on a child still drives the level-wide events, but
        // NecessaryLevelObjects asks the root object, so its count does not include this object.
        interaction = root->gameObject().GetComponentInChildren<ShipmentAreaInteraction>(true);
        if (!interaction) return;
    }
    interaction->OnEnter.Subscribe(this, &NecessaryObjectsEvents::ShipmentAreaEntered);
    interaction->OnExit.Subscribe(this, &NecessaryObjectsEvents::ShipmentAreaExited);
    _hooked.emplace_back(interaction);
}

}  // namespace Game::InteractiveObjects::Services
