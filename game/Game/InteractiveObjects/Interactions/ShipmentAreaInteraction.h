#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Game/Environment/Areas/ShipmentArea.h"
#include "game/Game/InteractiveObjects/Interactions/AreaInteraction.h"

namespace Game::InteractiveObjects {
class InteractiveObjectRoot;
namespace Hold {
class HoldManager;
}
}  // namespace Game::InteractiveObjects

namespace Game::InteractiveObjects::Interactions {

// Delivery: an object that touches a shipment area is let go by its holders and counted
// by the area. Every necessary object carries one on its root object.
class ShipmentAreaInteraction : public AreaInteraction<Environment::Areas::ShipmentArea> {
public:
    const char* TypeName() const override { return "ShipmentAreaInteraction"; }

    engine::Ref<InteractiveObjectRoot> root;
    engine::Ref<Hold::HoldManager> holdManager;

    engine::Event<InteractiveObjectRoot*> OnEnter;
    engine::Event<InteractiveObjectRoot*> OnExit;

    bool IsInShipmentArea() const { return _isInShipmentArea; }

protected:
    void EnterArea(Environment::Areas::ShipmentArea* area) override;
    void ExitArea(Environment::Areas::ShipmentArea* area) override;

private:
    bool _isInShipmentArea = false;
};

}  // namespace Game::InteractiveObjects::Interactions
