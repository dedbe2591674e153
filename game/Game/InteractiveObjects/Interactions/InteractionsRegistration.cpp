// Asset registrations of the area interactions carried by interactive objects.
#include "engine/assets/ComponentRegistry.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/Interactions/ShipmentAreaInteraction.h"
#include "game/Game/InteractiveObjects/Interactions/ThrowAreaWithDirectionInteraction.h"
#include "game/Game/InteractiveObjects/Interactions/ThrowAreaWithPointInteraction.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"

namespace {

using namespace Game::InteractiveObjects::Interactions;
using engine::Propose;

const engine::ComponentRegistration<ShipmentAreaInteraction> kShipment(
    "ShipmentAreaInteraction", [](auto& type) {
        type.Reference("areaObserver", &ShipmentAreaInteraction::areaObserver, Propose::SelfOrDescendants);
        type.Reference("root", &ShipmentAreaInteraction::root, Propose::SelfOrAncestors);
        type.Reference("holdManager", &ShipmentAreaInteraction::holdManager, Propose::SelfOrDescendants);
    });

const engine::ComponentRegistration<ThrowAreaWithDirectionInteraction> kThrowWithDirection(
    "ThrowAreaWithDirectionInteraction", [](auto& type) {
        type.Reference("areaObserver", &ThrowAreaWithDirectionInteraction::areaObserver,
                       Propose::SelfOrDescendants);
        type.Reference("holdManager", &ThrowAreaWithDirectionInteraction::holdManager,
                       Propose::SelfOrDescendants);
    });

const engine::ComponentRegistration<ThrowAreaWithPointInteraction> kThrowWithPoint(
    "ThrowAreaWithPointInteraction", [](auto& type) {
        type.Reference("areaObserver", &ThrowAreaWithPointInteraction::areaObserver,
                       Propose::SelfOrDescendants);
        type.Reference("root", &ThrowAreaWithPointInteraction::root, Propose::SelfOrAncestors);
        type.Reference("holdManager", &ThrowAreaWithPointInteraction::holdManager,
                       Propose::SelfOrDescendants);
    });

}  // namespace
