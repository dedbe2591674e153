#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "game/Game/Common/CollisionObserver.h"

namespace Game::Environment::Destruction {

// Breaks the destructible props this object runs into. Only the struck object itself is
// looked at (the body's object, or the collider's when it has no body): a destructible on
// one of its children is not hit.
class DestructionComponent : public engine::Component {
public:
    engine::Ref<Common::CollisionObserver> observer;

    void Start() override;
    void OnDestroy() override;

private:
    void OnObserverEnter(const engine::Collision& collision);

    engine::Ref<Common::CollisionObserver> _observed;  // the one subscribed to in Start
};

}  // namespace Game::Environment::Destruction
