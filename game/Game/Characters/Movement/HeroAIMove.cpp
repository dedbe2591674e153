/*
 * Steers a following hero by giving destinations to its navigation agent. The distance to the
 * target decides both whether to walk and which way, and the agent is switched on when a walk
 * starts and off when it ends. Turning is done here from the agent's velocity, not by the agent.
 */
#include "game/Game/Characters/Movement/HeroAIMove.h"

namespace Game::Characters::Movement {

using engine::Vector3;
namespace math = engine::math;

Vector3 HeroAIMove::DirectionToTarget() const {
    return transform().position() - Target->position();
}

bool HeroAIMove::NeedMove() const {
    if (!Target) return false;
    const float distance = glm::length(DirectionToTarget());
    // With the defaults 4 and 1, the hero walks at 4 or more and below 1, and stands from 1 up to
    // just under 4.
    return distance >= MaxDistance || distance < MinDistance;
}

float HeroAIMove::Speed() const {
    // The agent is what moves the hero while this mover is enabled; otherwise the body's own
    // velocity counts.
    if (enabled() && agent) return glm::length(agent->velocity());
    engine::Rigidbody* body = Body();
    return body ? glm::length(body->velocity()) : 0.0f;
}

void HeroAIMove::Enable(bool state) {
    // Clears leftover motion while the agent is still in its previous state, before it is
    // switched.
    if (agent) agent->SetVelocity(Vector3(0));
    SetAgentEnabled(state);
    SetEnabled(state);
}

void HeroAIMove::Start() {
    if (!agent) return;
    if (stats) agent->speed = stats->DefaultSpeed();
    agent->updateRotation = false;  // Rotate turns the hero
}

void HeroAIMove::Move() {
    if (!Target || !agent) return;
    if (stats) agent->speed = stats->SpeedModifier * stats->DefaultSpeed();
    if (glm::length(DirectionToTarget()) >= MaxDistance) agent->SetDestination(Target->position());
    const Vector3 direction = DirectionToTarget();
    const float distance = glm::length(direction);
    // Steps straight away from the target by the missing distance: at 0.4 with MinDistance 1, the
    // destination lies 0.6 further out.
    if (distance < MinDistance)
        agent->SetDestination(transform().position() +
                              math::Normalized(direction) * (MinDistance - distance));
}

void HeroAIMove::Rotate() {
    if (!agent || !stats) return;
    Vector3 velocity = agent->velocity();
    if (InverseRotation) velocity = -velocity;
    // A zero velocity gives no direction to look along, so the hero keeps its facing.
    if (velocity == Vector3(0)) return;
    const engine::Quaternion facing = math::LookRotation(velocity, math::Up);
    // The blend starts at the new facing, so RotationLerp is the share of the old rotation kept: 0
    // turns at once, 1 not at all.
    transform().SetRotation(
        LimitTurn(transform().rotation(), math::Nlerp(facing, transform().rotation(), stats->RotationLerp)));
}

void HeroAIMove::StartMove() {
    // Has to precede Move, which gives the agent its destination in the same step.
    SetAgentEnabled(true);
    BaseMove::StartMove();
}

void HeroAIMove::EndMove() {
    SetAgentEnabled(false);
    BaseMove::EndMove();
}

void HeroAIMove::SetAgentEnabled(bool state) {
    if (agent) agent->SetEnabled(state);
}

}  // namespace Game::Characters::Movement
