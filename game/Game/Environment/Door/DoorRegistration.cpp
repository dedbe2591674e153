// Asset registrations of the doors.
#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Game/Environment/Door/TopDownDoor.h"
#include "game/Infrastructure/Sound/ISoundService.h"

namespace Game::Environment::Door {
DI_REGISTER(TopDownDoor, Infrastructure::LateInjection::ILateInjectable);
}

namespace {

using namespace Game::Environment::Door;
using engine::Propose;

// BaseDoor is abstract and has no fields to list; it is registered so that TopDownDoor can name it
// in Inherits.
const engine::ComponentRegistration<BaseDoor> kBaseDoor("BaseDoor");
const engine::ComponentRegistration<TopDownDoor> kTopDownDoor("TopDownDoor", [](auto& type) {
    type.template Inherits<BaseDoor>();
    type.Reference("topPosition", &TopDownDoor::topPosition, Propose::None);
    type.Reference("downPosition", &TopDownDoor::downPosition, Propose::None);
    type.Reference("door", &TopDownDoor::door, Propose::SelfOrDescendants);
    type.Field("duration", &TopDownDoor::duration);
    // An empty string means no problem. The first problem ends the check: a non-kinematic body
    // with a duration of -1 reports only the body.
    type.Check([](const TopDownDoor& door) -> std::string {
        if (door.door && !door.door->isKinematic())
            return "the door's body is not kinematic: heroes would knock it about";
        // A duration of 0 passes, since just negative values are refused.
        return door.duration < 0 ? "'duration' below 0" : "";
    });
});

}  // namespace
