#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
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
// by the area; let go inside an area it soon stops sliding. A hero may take it out again,
// and the area counts it out. Every necessary object carries one on its root object.
class ShipmentAreaInteraction : public AreaInteraction<Environment::Areas::ShipmentArea> {
public:
    engine::Ref<InteractiveObjectRoot> root;
    engine::Ref<Hold::HoldManager> holdManager;

    engine::Event<engine::OwnedBy<ShipmentAreaInteraction>, InteractiveObjectRoot*> OnEnter;
    engine::Event<engine::OwnedBy<ShipmentAreaInteraction>, InteractiveObjectRoot*> OnExit;

    bool IsInShipmentArea() const { return _isInShipmentArea; }

    void FixedUpdate() override;

protected:
    void EnterArea(Environment::Areas::ShipmentArea* area) override;
    void ExitArea(Environment::Areas::ShipmentArea* area) override;

private:
    // Share of its horizontal speed an object in an area loses per second: from a run
    // (5 m/s) it comes to rest within about 0.6 m.
    static constexpr float kSettleRate = 8.0f;

    engine::Rigidbody* Body() const;

    bool _isInShipmentArea = false;
    int _areasInside = 0;  // shipment areas it overlaps now
};

}  // namespace Game::InteractiveObjects::Interactions
