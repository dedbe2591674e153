// Asset and container registrations of the areas.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Game/Environment/Areas/Interactive/DoorArea.h"
#include "game/Game/Environment/Areas/Interactive/ThrowAreaWithPoint.h"
#include "game/Game/Environment/Areas/ShipmentArea.h"
#include "game/Game/Environment/Areas/StopArea.h"
#include "game/Game/Environment/Areas/ThrowAreaWithDirection.h"
#include "game/Game/Environment/Services/FollowPointerService.h"
#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"

namespace Game::Environment::Areas {
// Of the areas registered here, only ShipmentArea is also offered to the container, under the late
// injection interface.
DI_REGISTER(ShipmentArea, Infrastructure::LateInjection::ILateInjectable);
}

namespace {

using namespace Game::Environment::Areas;
using engine::Propose;
using Game::Environment::Areas::Interactive::DoorArea;
using Game::Environment::Areas::Interactive::ThrowAreaWithPoint;

// Declares no fields, yet the area types below name it as their base through Inherits.
const engine::ComponentRegistration<InteractiveArea> kArea("InteractiveArea");
const engine::ComponentRegistration<ShipmentArea> kShipmentArea("ShipmentArea", [](auto& type) {
    type.template Inherits<InteractiveArea>();
});

// A missing aim leaves the level loadable: the validator reports it, the area logs it.
const engine::ComponentRegistration<ThrowAreaWithDirection> kThrowWithDirection(
    "ThrowAreaWithDirection", [](auto& type) {
        type.template Inherits<InteractiveArea>();
        type.Reference("throwDirection", &ThrowAreaWithDirection::throwDirection, Propose::None).Optional();
        type.Field("throwForce", &ThrowAreaWithDirection::throwForce);
        // The check returns an empty string when there is nothing to report, and otherwise the
        // text of the problem.
        type.Check([](const ThrowAreaWithDirection& area) -> std::string {
            return area.throwDirection
                       ? ""
                       : "throw area without its 'throwDirection' transform: it throws nothing";
        });
    });

const engine::ComponentRegistration<ThrowAreaWithPoint> kThrowWithPoint("ThrowAreaWithPoint", [](auto& type) {
    type.template Inherits<InteractiveArea>();
    type.Reference("throwPoint", &ThrowAreaWithPoint::throwPoint, Propose::None).Optional();
    type.Field("throwForce", &ThrowAreaWithPoint::throwForce);
    // The reference is optional, so this check is what brings a missing point to notice before the
    // area is used.
    type.Check([](const ThrowAreaWithPoint& area) -> std::string {
        return area.throwPoint ? "" : "throw area without its 'throwPoint' transform: it throws nothing";
    });
});

// A button without its door still counts and shows its looks; it opens nothing.
const engine::ComponentRegistration<DoorArea> kDoorArea("DoorArea", [](auto& type) {
    type.template Inherits<InteractiveArea>();
    type.Reference("door", &DoorArea::door, Propose::None).Optional();
    // The two button looks are optional and the check does not mention them, because CheckDoor
    // skips a look that is not set.
    type.Reference("offButton", &DoorArea::offButton, Propose::None).Optional();
    type.Reference("onButton", &DoorArea::onButton, Propose::None).Optional();
    type.Field("objectsToOpenDoor", &DoorArea::objectsToOpenDoor);
    // The first problem found is the one returned, so an area with no door and a negative count
    // reports only the door.
    type.Check([](const DoorArea& area) -> std::string {
        if (!area.door) return "door area without its 'door': it opens nothing";
        // While enters and exits match, the number of things stays at 0 or above, so a target of
        // -1 is never equalled. A target of 0 is accepted and means the door is open while the
        // area is empty.
        if (area.objectsToOpenDoor < 0) return "'objectsToOpenDoor' below 0: the door never opens";
        return "";
    });
});

// Has no settings of its own, so there is nothing to check.
const engine::ComponentRegistration<StopArea> kStopArea("StopArea", [](auto& type) {
    type.template Inherits<InteractiveArea>();
});

}  // namespace
