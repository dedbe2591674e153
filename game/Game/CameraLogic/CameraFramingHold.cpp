/*
 * Freezes the camera at a given framing by taking away its target, then watches that target and
 * hands it back through a glide once it has walked far enough.
 */
#include "game/Game/CameraLogic/CameraFramingHold.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Game::CameraLogic {

void CameraFramingHold::Start() {
    CameraFollow* camera = follow.Get();
    if (!camera) return;
    camera->transform().SetPositionAndRotation(framing.position, framing.rotation);
    if (auto* lens = camera->gameObject().GetComponent<engine::Camera>())
        lens->SetFieldOfView(framing.fieldOfView);
    // Remembered before it is cleared: the camera's own reference is the only source for whom to
    // follow later.
    _target = camera->Target;
    camera->Target = nullptr;
    if (auto* target = _target.Get()) _targetStart = target->position();
}

void CameraFramingHold::FixedUpdate() {
    CameraFollow* camera = follow.Get();
    engine::Transform* target = _target.Get();
    // Someone else moved the camera on (a hero switch), or there is nobody to follow.
    if (!camera || camera->Target || !target) {
        engine::Destroy(gameObject());
        return;
    }
    engine::Vector3 walked = target->position() - _targetStart;
    // Height is dropped, so a fall doesn't end the hold. A step of 0.05 along both x and z gives
    // about 0.07, still short of 0.1.
    walked.y = 0;
    if (glm::length(walked) < kWalkDistance) return;
    camera->SetTarget(*target, kGlideDuration);
    engine::Destroy(gameObject());
}

}  // namespace Game::CameraLogic
