// Asset and container registrations of the interactive objects' components.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/InteractiveObjects/Hold/HandsTargets.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/Hold/HoldPointWithPlacement.h"
#include "game/Game/InteractiveObjects/Interactions/ShipmentAreaInteraction.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Game/InteractiveObjects/KinematicBeforeCapture.h"
#include "game/Game/InteractiveObjects/LightInteractiveObject.h"
#include "game/Game/InteractiveObjects/Outline/BaseOutline.h"
#include "game/Game/InteractiveObjects/PlacementPoint.h"
#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"
#include "game/Game/InteractiveObjects/Throw/SimpleObjectThrow.h"

namespace Game::InteractiveObjects {
// The root receives NecessaryLevelObjects through Construct, and its Start uses that to list a
// necessary object.
DI_REGISTER(InteractiveObjectRoot, Infrastructure::LateInjection::ILateInjectable);
namespace Hold {
DI_REGISTER(HoldManager, Infrastructure::LateInjection::ILateInjectable);
}
}  // namespace Game::InteractiveObjects

namespace {

using namespace Game::InteractiveObjects;
using namespace Game::InteractiveObjects::Hold;
using engine::Propose;
using Game::InteractiveObjects::Throw::SimpleObjectThrow;

const engine::ComponentRegistration<InteractiveObjectRoot> kRoot("InteractiveObjectRoot", [](auto& type) {
    // A plain value, not a reference; it decides both the listing in Start and the check below.
    type.Field("isNecessaryObject", &InteractiveObjectRoot::isNecessaryObject);
    type.Reference("physic", &InteractiveObjectRoot::physic, Propose::SameObject);
    type.Reference("holdManager", &InteractiveObjectRoot::holdManager, Propose::SameObject);
    // The delivery counter and the level's win read the interaction on the root object.
    type.Check([](const InteractiveObjectRoot& root) -> std::string {
        // Objects that are not necessary pass without an interaction. For necessary ones the
        // lookup is made from the root's own game object, so the interaction belongs there and not
        // on a child.
        if (!root.isNecessaryObject ||
            root.gameObject().GetComponent<Interactions::ShipmentAreaInteraction>())
            return "";
        return "necessary object without a ShipmentAreaInteraction on its root object: it cannot be "
               "delivered";
    });
});

// The plan painter reads this point and uses the component's own transform when it is null.
const engine::ComponentRegistration<PlacementPoint> kPlacementPoint("PlacementPoint", [](auto& type) {
    type.Reference("point", &PlacementPoint::point, Propose::SameObject);
});

// These are the only references in this file registered with Propose::None, so neither hand gets a
// suggested target.
const engine::ComponentRegistration<HandsTargets> kHandsTargets("HandsTargets", [](auto& type) {
    type.Reference("leftTarget", &HandsTargets::leftTarget, Propose::None);
    type.Reference("rightTarget", &HandsTargets::rightTarget, Propose::None);
});

// The references shared by every kind of hold are registered once here. The types that inherit
// them come further down, and constants in one file are constructed from top to bottom.
const engine::ComponentRegistration<BaseHold> kBaseHold("BaseHold", [](auto& type) {
    type.Reference("root", &BaseHold::root, Propose::SelfOrAncestors);
    type.Reference("handsTargets", &BaseHold::handsTargets, Propose::SelfOrDescendants);
});

// HoldPoint registers nothing of its own beyond what BaseHold has.
const engine::ComponentRegistration<HoldPoint> kHoldPoint("HoldPoint", [](auto& type) {
    type.template Inherits<BaseHold>();
});

// Inherits through HoldPoint, so it ends up with root and handsTargets from BaseHold plus its own
// placementPoint.
const engine::ComponentRegistration<HoldPointWithPlacement> kHoldPointWithPlacement(
    "HoldPointWithPlacement", [](auto& type) {
        type.template Inherits<HoldPoint>();
        // Heavy and group objects check it, so a hold without one is named but the level loads.
        type.Reference("placementPoint", &HoldPointWithPlacement::placementPoint, Propose::SelfOrDescendants)
            .Optional();
    });

// holdable is a collection of holds, not a single reference; ShipmentAreaInteraction walks it to
// see whether one is active before switching the holds off.
const engine::ComponentRegistration<HoldManager> kHoldManager("HoldManager", [](auto& type) {
    type.Reference("holdable", &HoldManager::holdable, Propose::SelfOrDescendants);
});

const engine::ComponentRegistration<BaseInteractiveObject> kBaseObject(
    "BaseInteractiveObject", [](auto& type) {
        type.Reference("physic", &BaseInteractiveObject::physic, Propose::SelfOrDescendants);
        type.Reference("holdManager", &BaseInteractiveObject::holdManager, Propose::SelfOrDescendants);
    });

// Takes physic and holdManager from the base registration and adds only the outline, which the
// component tests for null before each use.
const engine::ComponentRegistration<LightInteractiveObject> kLightObject(
    "LightInteractiveObject", [](auto& type) {
        type.template Inherits<BaseInteractiveObject>();
        type.Reference("outline", &LightInteractiveObject::outline, Propose::SelfOrDescendants);
    });

// Both references are proposed from the same object, narrower than for the interactive objects
// above, so this component is meant to sit beside the hold manager and the body.
const engine::ComponentRegistration<KinematicBeforeCapture> kKinematicBeforeCapture(
    "KinematicBeforeCapture", [](auto& type) {
        type.Reference("holdManager", &KinematicBeforeCapture::holdManager, Propose::SameObject);
        type.Reference("physic", &KinematicBeforeCapture::physic, Propose::SameObject);
    });

// Searches descendants too, so the manager and the body may sit on children of the throw
// component's object.
const engine::ComponentRegistration<SimpleObjectThrow> kSimpleThrow("SimpleObjectThrow", [](auto& type) {
    type.Reference("holdManager", &SimpleObjectThrow::holdManager, Propose::SelfOrDescendants);
    type.Reference("physic", &SimpleObjectThrow::physic, Propose::SelfOrDescendants);
});

}  // namespace
