/*
 * Keeps a handle to each item announced through OnAddItem and works out from those handles which
 * objects are in a shipment area. The constructor subscribes, so tracking is in place before an
 * item can be added. No result is cached: each query asks the living objects again.
 */
#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"

#include "engine/core/GameObject.h"
#include "game/Game/InteractiveObjects/Interactions/ShipmentAreaInteraction.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"

namespace Game::InteractiveObjects::Services {

NecessaryLevelObjects::NecessaryLevelObjects() {
    OnAddItem.Subscribe(this, &NecessaryLevelObjects::Track);
}

void NecessaryLevelObjects::Track(InteractiveObjectRoot* root) {
    _tracked.emplace_back(root);
}

std::vector<InteractiveObjectRoot*> NecessaryLevelObjects::GetObjectsInShipmentArea() const {
    std::vector<InteractiveObjectRoot*> inside;
    for (const engine::Ref<InteractiveObjectRoot>& ref : _tracked) {
        InteractiveObjectRoot* root = ref.Get();
        if (!root) continue;
        auto* interaction = root->gameObject().GetComponent<Interactions::ShipmentAreaInteraction>();
        // An object whose root lacks the interaction stays tracked but is left out of the result.
        if (interaction && interaction->IsInShipmentArea()) inside.push_back(root);
    }
    return inside;
}

}  // namespace Game::InteractiveObjects::Services
