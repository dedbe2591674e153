#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"

namespace Game::InteractiveObjects::Interactions {
class ShipmentAreaInteraction;
}

namespace Game::InteractiveObjects::Services {

// Turns the shipment-area events of every necessary object into two level-wide events,
// so the HUD listens once instead of per object.
class NecessaryObjectsEvents : public engine::di::IInitializable, public engine::di::ILateDisposable {
public:
    DI_INJECT(NecessaryObjectsEvents(NecessaryLevelObjects& necessaryLevelObjects))
        : _necessaryLevelObjects(necessaryLevelObjects) {}

    engine::Event<engine::OwnedBy<NecessaryObjectsEvents>, InteractiveObjectRoot*> OnShipmentAreaEnter;
    engine::Event<engine::OwnedBy<NecessaryObjectsEvents>, InteractiveObjectRoot*> OnShipmentAreaExit;

    // Runs before the level is loaded, so every necessary object is heard registering.
    void Initialize() override;
    // The objects outlive this service when the scene unloads.
    void LateDispose() override;

private:
    void OnObjectAdded(InteractiveObjectRoot* root);
    void ShipmentAreaEntered(InteractiveObjectRoot* root) { OnShipmentAreaEnter.Invoke(root); }
    void ShipmentAreaExited(InteractiveObjectRoot* root) { OnShipmentAreaExit.Invoke(root); }

    NecessaryLevelObjects& _necessaryLevelObjects;
    std::vector<engine::Ref<Interactions::ShipmentAreaInteraction>> _hooked;
};
DI_REGISTER(NecessaryObjectsEvents, engine::di::IInitializable, engine::di::ILateDisposable);

}  // namespace Game::InteractiveObjects::Services
