/*
 * Runs the walk cycle that concrete movers fill in. Each physics step asks NeedMove, and a change
 * in its answer becomes one StartMove or EndMove; while the need lasts, Rotate runs before Move.
 * LimitTurn is there for the Rotate overrides to cap their turn.
 */
#include "game/Game/Characters/Movement/BaseMove.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/Game/Characters/ObjectJoint.h"
#include "game/Game/InteractiveObjects/LightInteractiveObject.h"

namespace Game::Characters::Movement {

void BaseMove::FixedUpdate() {
    if (!CanMove) return;
    if (NeedMove()) {
        if (!_moving) StartMove();
        Rotate();
        Move();
    } else if (_moving) {
        EndMove();
    }
}

void BaseMove::EndMove() {
    // Changed before the event, so listeners that read Moving see the new state.
    _moving = false;
    OnEndMove.Invoke();
}

void BaseMove::StartMove() {
    _moving = true;
    OnStartMove.Invoke();
}

engine::Quaternion BaseMove::LimitTurn(const engine::Quaternion& current,
                                       const engine::Quaternion& next) const {
    if (joinedTurnSpeed <= 0) return next;
    const ObjectJoint* joint = gameObject().GetComponent<ObjectJoint>();
    const engine::Rigidbody* held = joint ? joint->ConnectedBody() : nullptr;
    // A light object rides in the hands and turns with the hero without trouble.
    if (!held || held->gameObject().GetComponentInParent<InteractiveObjects::LightInteractiveObject>())
        return next;
    // A quaternion and its negative are the same rotation, so the absolute value picks the shorter
    // turn. The cap at 1 keeps rounding from pushing acos out of its domain.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, next)));
    const float angle = glm::degrees(2.0f * std::acos(cosHalf));
    const float allowed = joinedTurnSpeed * engine::Time::fixedDeltaTime();
    if (angle <= allowed) return next;
    // At 90 degrees per second and a 0.02 s step, 1.8 degrees are allowed, so an 18 degree turn
    // goes a tenth of the way.
    return glm::slerp(current, next, allowed / angle);
}

}  // namespace Game::Characters::Movement
