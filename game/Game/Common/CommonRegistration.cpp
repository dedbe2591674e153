// Asset registrations of the common physical components.
#include "engine/assets/ComponentRegistry.h"
#include "game/Game/Common/CollisionObserver.h"
#include "game/Game/Common/PhysicComponent.h"
#include "game/Game/Common/RotationBlock.h"
#include "game/Game/Common/TriggerObserver.h"

namespace {

using namespace Game::Common;
using engine::Propose;

// The string is separate from the C++ member name, so renaming the member does not rename the
// registered field.
const engine::ComponentRegistration<PhysicComponent> kPhysic("PhysicComponent", [](auto& type) {
    type.Reference("rigidbody", &PhysicComponent::rigidbody, Propose::SameObject);
});
// No fields are listed, because the public data of both observers is events, subscribed to at run
// time.
const engine::ComponentRegistration<TriggerObserver> kTrigger("TriggerObserver");
const engine::ComponentRegistration<CollisionObserver> kCollision("CollisionObserver");
// startEulerAngles is left out although it is public, since Start overwrites it.
const engine::ComponentRegistration<RotationBlock> kRotationBlock("RotationBlock", [](auto& type) {
    type.Field("x", &RotationBlock::x);
    type.Field("y", &RotationBlock::y);
    type.Field("z", &RotationBlock::z);
});

}  // namespace
