// Asset and container registrations of the area interactions carried by interactive
// objects and heroes.
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "engine/physics/Collider.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSwitchService.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/Interactions/DoorAreaInteraction.h"
#include "game/Game/InteractiveObjects/Interactions/ShipmentAreaInteraction.h"
#include "game/Game/InteractiveObjects/Interactions/StopAreaInteraction.h"
#include "game/Game/InteractiveObjects/Interactions/ThrowAreaWithDirectionInteraction.h"
#include "game/Game/InteractiveObjects/Interactions/ThrowAreaWithPointInteraction.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"

namespace Game::InteractiveObjects::Interactions {
// Describes five area interactions to the asset system and puts one of them, StopAreaInteraction,
// in the container as well. That one needs the hero switch service and the signal bus, which
// arrive through its Construct, while the scene links of all five are declared as references
// below. Each registration ties a component name to a callback that lists those links, and ends
// with the shared NeedsCollider check. Sensors and hold managers are proposed from the object
// itself or below it, roots from the object itself or above it.
DI_REGISTER(StopAreaInteraction, Infrastructure::LateInjection::ILateInjectable);
}

namespace {

using namespace Game::InteractiveObjects::Interactions;
using engine::Propose;

// Every interaction sits on an object with a collider (the object's own body shape), and
// its sensor meets areas only.
template <class T>
std::string NeedsCollider(const T& interaction) {
    // The collider is asked of the interaction's own object, not of the sensor, which may sit on a
    // descendant. When it is absent the sensor is not examined, so one message is reported at a
    // time.
    if (!interaction.gameObject().template GetComponent<engine::Collider>())
        return "area interaction on an object without a collider";
    return Game::Common::TriggerObserver::MeetsOnly(interaction.areaObserver.Get(), {"Area"}, "area sensor");
}

const engine::ComponentRegistration<ShipmentAreaInteraction> kShipment(
    "ShipmentAreaInteraction", [](auto& type) {
        type.Reference("areaObserver", &ShipmentAreaInteraction::areaObserver, Propose::SelfOrDescendants);
        // Shipment areas and the enter and exit events are handed this root. Its body is also the
        // one FixedUpdate slows, so with no root nothing settles.
        type.Reference("root", &ShipmentAreaInteraction::root, Propose::SelfOrAncestors);
        // With no manager, entering an area cancels no capture and FixedUpdate treats the object
        // as unheld.
        type.Reference("holdManager", &ShipmentAreaInteraction::holdManager, Propose::SelfOrDescendants);
        type.Check(NeedsCollider<ShipmentAreaInteraction>);
    });

// Unlike the other four, this interaction has no root link.
const engine::ComponentRegistration<ThrowAreaWithDirectionInteraction> kThrowWithDirection(
    "ThrowAreaWithDirectionInteraction", [](auto& type) {
        type.Reference("areaObserver", &ThrowAreaWithDirectionInteraction::areaObserver,
                       Propose::SelfOrDescendants);
        type.Reference("holdManager", &ThrowAreaWithDirectionInteraction::holdManager,
                       Propose::SelfOrDescendants);
        type.Check(NeedsCollider<ThrowAreaWithDirectionInteraction>);
    });

const engine::ComponentRegistration<ThrowAreaWithPointInteraction> kThrowWithPoint(
    "ThrowAreaWithPointInteraction", [](auto& type) {
        type.Reference("areaObserver", &ThrowAreaWithPointInteraction::areaObserver,
                       Propose::SelfOrDescendants);
        type.Reference("root", &ThrowAreaWithPointInteraction::root, Propose::SelfOrAncestors);
        type.Reference("holdManager", &ThrowAreaWithPointInteraction::holdManager,
                       Propose::SelfOrDescendants);
        type.Check(NeedsCollider<ThrowAreaWithPointInteraction>);
    });

// A hero or an object weighing a floor button.
const engine::ComponentRegistration<DoorAreaInteraction> kDoor("DoorAreaInteraction", [](auto& type) {
    type.Reference("areaObserver", &DoorAreaInteraction::areaObserver, Propose::SelfOrDescendants);
    // The field is a plain Common::Root, a base of InteractiveObjectRoot, so one registration
    // serves different kinds of carrier.
    type.Reference("root", &DoorAreaInteraction::root, Propose::SelfOrAncestors);
    type.Check(NeedsCollider<DoorAreaInteraction>);
});

const engine::ComponentRegistration<StopAreaInteraction> kStop("StopAreaInteraction", [](auto& type) {
    type.Reference("areaObserver", &StopAreaInteraction::areaObserver, Propose::SelfOrDescendants);
    // This root is a HeroRoot, so the component belongs in a hero's hierarchy.
    type.Reference("root", &StopAreaInteraction::root, Propose::SelfOrAncestors);
    type.Check(NeedsCollider<StopAreaInteraction>);
});

}  // namespace
