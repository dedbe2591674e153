/*
 * Steers the hero's rotation through its rigid body at each physics step. Capture events set a
 * flag that decides whether the body is eased back to upright; a facing point, once given, takes
 * over and the flag is no longer consulted.
 */
#include "game/Game/Characters/Movement/HeroRotationConstrain.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game/Characters/ObjectCapture.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Game/InteractiveObjects/LightInteractiveObject.h"

namespace Game::Characters::Movement {

namespace math = engine::math;

void HeroRotationConstrain::Start() {
    if (!capture) return;
    capture->OnCaptureComplete.Subscribe(this, &HeroRotationConstrain::OnCaptureComplete);
    capture->OnCaptureLost.Subscribe(this, &HeroRotationConstrain::OnCaptureLost);
    _subscribed = true;
}

void HeroRotationConstrain::OnDestroy() {
    if (!_subscribed || !capture) return;
    capture->OnCaptureComplete.Unsubscribe(this, &HeroRotationConstrain::OnCaptureComplete);
    capture->OnCaptureLost.Unsubscribe(this, &HeroRotationConstrain::OnCaptureLost);
    _subscribed = false;
}

void HeroRotationConstrain::OnCaptureComplete(HeroRoot*, InteractiveObjects::Hold::BaseHold* hold) {
    InteractiveObjects::InteractiveObjectRoot* object = hold ? hold->Root() : nullptr;
    // A null hold or root counts as not light, so the easing stops for it too.
    _needRotationConstrain =
        object && object->gameObject().GetComponent<InteractiveObjects::LightInteractiveObject>() != nullptr;
}

void HeroRotationConstrain::OnCaptureLost(HeroRoot*, InteractiveObjects::Hold::BaseHold*) {
    // Also arrives when a capture breaks off before completing, with the flag possibly still true,
    // and with a null hold when the hold was destroyed.
    _needRotationConstrain = true;
}

void HeroRotationConstrain::FixedUpdate() {
    engine::Rigidbody* body = physic ? physic->Rigidbody() : nullptr;
    if (!body) return;
    // A move of the body outweighs a follower's turn, which places the transform.
    if (_facing) {
        engine::Vector3 toPoint = *_facing - body->position();
        toPoint.y = 0;
        // A point directly above or below the body leaves no direction to look along, so that step
        // keeps the rotation.
        if (math::SqrMagnitude(toPoint) > 1e-6f) body->MoveRotation(math::LookRotation(toPoint, math::Up));
        return;
    }
    if (!_needRotationConstrain) return;
    const engine::Quaternion current = body->rotation();
    const engine::Vector3 angles = math::EulerAngles(current);
    const engine::Quaternion upright = math::Euler(0, angles.y, 0);
    // At 0.5 a 20 degree tilt becomes about 10 after one step and 5 after two.
    body->MoveRotation(math::Nlerp(current, upright, rotationLerpValue));
}

}  // namespace Game::Characters::Movement
