/*
 * Turns the hero's canvas with the main camera and starts with the ring hidden.
 */
#include "game/Game/Characters/HeroUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game::Characters {

void HeroUI::Construct(CameraLogic::ICameraService& cameraService) {
    // Looked up once, here; without a camera LateUpdate leaves the canvas as it is.
    _mainCamera = engine::Ref<engine::Camera>(cameraService.Main());
}

void HeroUI::Enable(bool state) {
    if (engine::ui::Canvas* c = canvas.Get()) c->SetEnabled(state);
}

void HeroUI::Start() {
    if (auto* ring = RadialProgress()) ring->Enable(false);
}

void HeroUI::LateUpdate() {
    engine::Camera* camera = _mainCamera.Get();
    engine::ui::Canvas* c = canvas.Get();
    if (!camera || !c) return;
    // Copying the camera's rotation keeps the canvas parallel to the screen even at its edges.
    c->transform().SetRotation(engine::math::Euler(camera->transform().eulerAngles()));
}

}  // namespace Game::Characters
