/*
 * Moves the hero's rigidbody from the joystick. Once deflection passes the threshold, each physics
 * step turns the body towards the walking direction, sets its ground velocity and passes that same
 * vector to the camera as a side offset. Releasing the stick stops the body.
 */
#include "game/Game/Characters/Movement/HeroManualMove.h"

#include "engine/core/GameObject.h"
#include "game/Game/CameraLogic/CameraFollow.h"

namespace Game::Characters::Movement {

using engine::Vector3;
namespace math = engine::math;

bool HeroManualMove::NeedMove() const {
    // Without a joystick, as before Construct, there is no need to move.
    return _joystick && glm::length(_joystick->Direction2D()) > minJoystickOffset;
}

float HeroManualMove::Speed() const {
    engine::Rigidbody* body = Body();
    return body ? glm::length(body->velocity()) : 0.0f;
}

Vector3 HeroManualMove::MoveDirection() const {
    if (!_joystick || !stats) return Vector3(0);
    // A deflection of 0.5 with a default speed of 4 and a modifier of 0.5 gives 1 unit per second.
    return _joystick->Direction3D() * stats->DefaultSpeed() * stats->SpeedModifier;
}

void HeroManualMove::Move() {
    engine::Rigidbody* body = Body();
    if (!body) return;
    const Vector3 direction = MoveDirection();
    // The vertical part is kept, so falling goes on while the hero walks.
    body->SetVelocity(Vector3(direction.x, body->velocity().y, direction.z));
    engine::Camera* main = _cameraService ? _cameraService->Main() : nullptr;
    if (auto* follow = main ? main->gameObject().GetComponent<CameraLogic::CameraFollow>() : nullptr)
        follow->AddSideOffset(direction);
}

void HeroManualMove::Rotate() {
    engine::Rigidbody* body = Body();
    if (!body || !stats) return;
    Vector3 aim = MoveDirection();
    if (InverseRotation) aim = -aim;
    // NeedMove looks at the stick alone, so a zero SpeedModifier can still lead here with nothing
    // to look along.
    if (math::SqrMagnitude(aim) < 1e-10f) return;  // no direction to face (speed 0)
    const engine::Quaternion target = math::LookRotation(aim, math::Up);
    body->MoveRotation(
        LimitTurn(body->rotation(), math::Nlerp(target, body->rotation(), stats->RotationLerp)));
}

void HeroManualMove::EndMove() {
    // Move no longer runs after this, so the last walking velocity would otherwise carry the hero
    // on.
    if (engine::Rigidbody* body = Body()) body->SetVelocity(Vector3(0));
    BaseMove::EndMove();
}

}  // namespace Game::Characters::Movement
