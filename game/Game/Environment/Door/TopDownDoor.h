#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game/Environment/Door/BaseDoor.h"

namespace Game::Environment::Door {

// A door panel that rises to topPosition to open and comes down to downPosition to close.
// The kinematic body is moved through the physics engine, so it pushes heroes and objects
// in its way instead of jumping through them. A new movement never stops the one still
// running: both run to their end, and the later one wins while they overlap.
class TopDownDoor : public BaseDoor {
public:
    const char* TypeName() const override { return "TopDownDoor"; }

    engine::Ref<engine::Transform> topPosition;   // open
    engine::Ref<engine::Transform> downPosition;  // closed
    engine::Ref<engine::Rigidbody> door;          // the panel, kinematic
    float duration = 1;                           // seconds of one movement

    void Open() override { MoveTo(topPosition.Get()); }
    void Close() override { MoveTo(downPosition.Get()); }

private:
    void MoveTo(const engine::Transform* marker);
};

}  // namespace Game::Environment::Door
