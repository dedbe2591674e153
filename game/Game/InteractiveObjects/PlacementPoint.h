#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game::InteractiveObjects {

// A place and a facing: where a hero holds a light object, or where a hero stands to
// hold a heavy one.
class PlacementPoint : public engine::Component {
public:
    engine::Ref<engine::Transform> point;

    engine::Transform* Point() const { return point.Get(); }
};

}  // namespace Game::InteractiveObjects
