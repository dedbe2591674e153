// Asset and container registrations of the areas.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Game/Environment/Areas/Interactive/ThrowAreaWithPoint.h"
#include "game/Game/Environment/Areas/ShipmentArea.h"
#include "game/Game/Environment/Areas/ThrowAreaWithDirection.h"
#include "game/Game/Environment/Services/FollowPointerService.h"
#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"

namespace Game::Environment::Areas {
DI_REGISTER(ShipmentArea, Infrastructure::LateInjection::ILateInjectable);
}

namespace {

using namespace Game::Environment::Areas;
using engine::Propose;
using Game::Environment::Areas::Interactive::ThrowAreaWithPoint;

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
    type.Check([](const ThrowAreaWithPoint& area) -> std::string {
        return area.throwPoint ? "" : "throw area without its 'throwPoint' transform: it throws nothing";
    });
});

}  // namespace
