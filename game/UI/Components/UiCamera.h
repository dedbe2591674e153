#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace UI::Components {

// The camera that draws the windows. Added in code, it takes the camera of its own
// object and gives it the UI camera's settings.
class UiCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> uiCamera;
    engine::Camera* UICamera() const { return uiCamera.Get(); }

    // The editor's defaults for a newly added UI camera.
    static void ApplyDefaults(engine::Camera& camera);
};

}  // namespace UI::Components
