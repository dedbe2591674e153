#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Game/Characters/HeroStats.h"
#include "game/Game/Common/PhysicComponent.h"

namespace Game::Characters::Movement {

// One way of moving a hero. Every physics step while enabled: start a walk when there is
// a need to move, turn and move while walking, end the walk when the need is gone.
class BaseMove : public engine::Component {
public:
    engine::Ref<HeroStats> stats;
    engine::Ref<Common::PhysicComponent> physic;
    bool InverseRotation = false;  // face away from the walking direction
    bool CanMove = false;          // false: the physics step does nothing at all
    // Degrees per second at most while joined to a heavy or group object, which turns with
    // the hero and would otherwise be flung round it; 0 leaves turning free.
    float joinedTurnSpeed = 0;

    engine::Event<engine::OwnedBy<BaseMove>> OnStartMove;
    engine::Event<engine::OwnedBy<BaseMove>> OnEndMove;

    bool Moving() const { return _moving; }

    virtual bool NeedMove() const = 0;
    virtual float Speed() const = 0;
    virtual void Enable(bool state) = 0;

    void FixedUpdate() override;

protected:
    virtual void Move() = 0;
    virtual void Rotate() = 0;
    virtual void EndMove();
    virtual void StartMove();

    engine::Rigidbody* Body() const { return physic ? physic->Rigidbody() : nullptr; }
    // next, or the turn from current towards it that joinedTurnSpeed allows in one step.
    engine::Quaternion LimitTurn(const engine::Quaternion& current, const engine::Quaternion& next) const;

    bool _moving = false;
};

}  // namespace Game::Characters::Movement
