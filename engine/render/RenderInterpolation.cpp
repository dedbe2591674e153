/*
 * Keeps the poses of the last two fixed steps and blends between them, falling back to the live
 * transform when the history is missing or no longer matches it.
 */
#include "engine/render/RenderInterpolation.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void RenderInterpolation::RecordStepPose() {
    Vector3 p = transform().position();
    Quaternion r = transform().rotation();
    // Without a history both poses start equal, so the first blend stands still instead of gliding
    // in from the origin.
    if (!_hasPose) {
        _previousPosition = p;
        _previousRotation = r;
        _hasPose = true;
    } else {
        _previousPosition = _currentPosition;
        _previousRotation = _currentRotation;
    }
    _currentPosition = p;
    _currentRotation = r;
}

void RenderInterpolation::Teleport() {
    _hasPose = false;
}

void RenderInterpolation::DrawnPose(float alpha, Vector3& position, Quaternion& rotation) {
    position = transform().position();
    rotation = transform().rotation();
    if (!interpolate || !_hasPose) return;
    // Moved since the last step (teleport or frame-time code): draw it where it is.
    if (glm::any(glm::notEqual(position, _currentPosition)) || rotation != _currentRotation) {
        Teleport();
        return;
    }
    alpha = math::Clamp01(alpha);
    // With x at 2 and then 4, an alpha of 0.25 draws it at 2.5, so the picture trails the true
    // pose by up to one step.
    position = glm::mix(_previousPosition, _currentPosition, alpha);
    rotation = math::Slerp(_previousRotation, _currentRotation, alpha);
}

void RenderInterpolation::OnEnable() {
    Teleport();
    RenderWorld::Add(RenderWorld::Get().interpolations, this);
}
void RenderInterpolation::OnDisable() {
    if (auto* w = RenderWorld::Find()) RenderWorld::Remove(w->interpolations, this);
}

}  // namespace engine
