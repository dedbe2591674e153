#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/Register.h"
#include "game/Tools/CustomList.h"

namespace Game::InteractiveObjects {
class InteractiveObjectRoot;
}

namespace Game::InteractiveObjects::Services {

// The objects this level needs delivered, in the order they registered. Every necessary
// object adds itself when it starts; nothing removes them.
class NecessaryLevelObjects : public Tools::CustomList<InteractiveObjectRoot> {
public:
    NecessaryLevelObjects();

    // The registered objects that are inside a shipment area now, by their root object's
    // ShipmentAreaInteraction; destroyed objects are left out.
    std::vector<InteractiveObjectRoot*> GetObjectsInShipmentArea() const;
    int InShipmentAreaCount() const { return static_cast<int>(GetObjectsInShipmentArea().size()); }

private:
    void Track(InteractiveObjectRoot* root);

    // The same items as weak handles: an object destroyed later must not be read.
    std::vector<engine::Ref<InteractiveObjectRoot>> _tracked;
};
DI_REGISTER(NecessaryLevelObjects);

}  // namespace Game::InteractiveObjects::Services
