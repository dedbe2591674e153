/*
 * Changes a camera's field of view, either at once or through tweens that read and write it on the
 * target camera and are linked to its game object.
 */
#include "game/Game/CameraLogic/CameraScale.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Game::CameraLogic {

void CameraScale::ScaleImmediately(float value) {
    if (camera) camera->SetFieldOfView(value);
}

engine::Tween CameraScale::Scale(float value, float duration) {
    engine::Camera& target = *camera;
    return engine::Tweens::To(
               target, [](engine::Camera& c) { return c.FieldOfView(); },
               [](engine::Camera& c, float v) { c.SetFieldOfView(v); }, value, duration)
        .SetLink(target.gameObject());
}

engine::Sequence CameraScale::ScaleAndReturnToPrevious(float value, float duration) {
    // Read before any tween is built, so the return leg has a fixed goal: from 60 to 40 over 2
    // seconds means 1 second each way.
    const float previous = CurrentScale();
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.Append(Scale(value, duration / 2));
    sequence.Append(Scale(previous, duration / 2));
    return sequence;
}

}  // namespace Game::CameraLogic
