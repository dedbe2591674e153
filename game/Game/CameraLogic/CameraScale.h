#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace Game::CameraLogic {

// The camera's "scale" is its vertical field of view, in degrees.
class CameraScale : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;

    float CurrentScale() const { return camera ? camera->FieldOfView() : 0.0f; }

    void ScaleImmediately(float value);
    engine::Tween Scale(float value, float duration);
    // Out to value in half the time, then back to the field of view it has now.
    engine::Sequence ScaleAndReturnToPrevious(float value, float duration);
};

}  // namespace Game::CameraLogic
