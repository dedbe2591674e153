#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Game::Characters {

class ObjectCapture;

// Throws what the hero holds, when an area asks for it.
class ObjectThrow : public engine::Component {
public:
    engine::Ref<ObjectCapture> capture;

    engine::Event<engine::OwnedBy<ObjectThrow>> OnThrow;

    bool CanThrow() const;
    // direction is world space; its length is the throw strength.
    void ThrowObject(const engine::Vector3& direction);
};

}  // namespace Game::Characters
