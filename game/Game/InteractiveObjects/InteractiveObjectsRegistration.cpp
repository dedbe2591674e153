// Asset and container registrations of the interactive objects' components.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/Game/InteractiveObjects/Hold/HandsTargets.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/Hold/HoldPointWithPlacement.h"
#include "game/Game/InteractiveObjects/Interactions/ShipmentAreaInteraction.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Game/InteractiveObjects/PlacementPoint.h"
#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"

namespace Game::InteractiveObjects {
DI_REGISTER(InteractiveObjectRoot, Infrastructure::LateInjection::ILateInjectable);
namespace Hold {
DI_REGISTER(HoldManager, Infrastructure::LateInjection::ILateInjectable);
}
}  // namespace Game::InteractiveObjects

namespace {

using namespace Game::InteractiveObjects;
using namespace Game::InteractiveObjects::Hold;
using engine::Propose;

const engine::ComponentRegistration<InteractiveObjectRoot> kRoot("InteractiveObjectRoot", [](auto& type) {
    type.Field("isNecessaryObject", &InteractiveObjectRoot::isNecessaryObject);
    type.Reference("physic", &InteractiveObjectRoot::physic, Propose::SameObject);
    type.Reference("holdManager", &InteractiveObjectRoot::holdManager, Propose::SameObject);
    // The delivery counter and the level's win read the interaction on the root object.
    type.Rule([](const InteractiveObjectRoot& root) -> std::string {
        if (!root.isNecessaryObject ||
            root.gameObject().GetComponent<Interactions::ShipmentAreaInteraction>())
            return "";
        return "necessary object without a ShipmentAreaInteraction on its root object: it cannot be "
               "delivered";
    });
});

const engine::ComponentRegistration<PlacementPoint> kPlacementPoint("PlacementPoint", [](auto& type) {
    type.Reference("point", &PlacementPoint::point, Propose::SameObject);
});

const engine::ComponentRegistration<HandsTargets> kHandsTargets("HandsTargets", [](auto& type) {
    type.Reference("leftTarget", &HandsTargets::leftTarget, Propose::None);
    type.Reference("rightTarget", &HandsTargets::rightTarget, Propose::None);
});

const engine::ComponentRegistration<BaseHold> kBaseHold("BaseHold", [](auto& type) {
    type.Reference("root", &BaseHold::root, Propose::SelfOrAncestors);
    type.Reference("handsTargets", &BaseHold::handsTargets, Propose::SelfOrDescendants);
});

const engine::ComponentRegistration<HoldPoint> kHoldPoint("HoldPoint", [](auto& type) {
    type.template Inherits<BaseHold>();
});

const engine::ComponentRegistration<HoldPointWithPlacement> kHoldPointWithPlacement(
    "HoldPointWithPlacement", [](auto& type) {
        type.template Inherits<HoldPoint>();
        type.Reference("placementPoint", &HoldPointWithPlacement::placementPoint, Propose::SelfOrDescendants);
    });

const engine::ComponentRegistration<HoldManager> kHoldManager("HoldManager", [](auto& type) {
    type.Reference("holdable", &HoldManager::holdable, Propose::SelfOrDescendants);
});

}  // namespace
