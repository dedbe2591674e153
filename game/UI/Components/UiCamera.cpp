/*
 * Registers the window camera for injection and for level assets, and holds the starting settings
 * of a new one. It is orthographic and clears depth only, so the picture already drawn stays
 * visible behind the windows.
 */
#include "game/UI/Components/UiCamera.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Register.h"

namespace UI::Components {

DI_REGISTER(UiCamera);

void UiCamera::ApplyDefaults(engine::Camera& camera) {
    camera.orthographic = true;
    camera.clearFlags = engine::CameraClearFlags::DepthOnly;
    camera.orthographicSize = 960;
    camera.farClipPlane = 100;
    camera.transform().SetPosition({0, 0, -53});
}

namespace {
const engine::ComponentRegistration<UiCamera> kUiCamera("UiCamera", [](auto& type) {
    type.Reference("uiCamera", &UiCamera::uiCamera, engine::Propose::SameObject);
});
}  // namespace

}  // namespace UI::Components
