#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game::InteractiveObjects::Hold {

// Where the holding hero's hands are pulled. Kept level (no roll) so the hands stay even
// when the object leans sideways: the object's HoldManager levels all its holds' targets
// each frame the object has moved, and the hands that grip them (HeroHandsIK, in its IK
// pass) level them once more before reading them.
class HandsTargets : public engine::Component {
public:
    engine::Ref<engine::Transform> leftTarget;
    engine::Ref<engine::Transform> rightTarget;

    engine::Transform* Left() const { return leftTarget.Get(); }
    engine::Transform* Right() const { return rightTarget.Get(); }

    // Takes the roll out of this transform if it has moved since it was last level.
    void Level();

private:
    std::uint32_t _levelledVersion = ~0u;  // the transform's version when last seen level
};

}  // namespace Game::InteractiveObjects::Hold
