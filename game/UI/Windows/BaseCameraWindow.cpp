/*
 * Passes the window service to the base window, then switches the window's canvas to camera space
 * with the UI camera; if either is missing, the canvas keeps its own settings.
 */
#include "game/UI/Windows/BaseCameraWindow.h"

#include "engine/core/GameObject.h"

namespace UI::Windows {

void BaseCameraWindow::Construct(com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
                                 Components::UiCamera& uiCamera) {
    BaseWindow::Construct(windowService);
    auto* canvas = gameObject().GetComponent<engine::ui::Canvas>();
    engine::Camera* camera = uiCamera.UICamera();
    if (!canvas || !camera) return;
    canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
    canvas->SetWorldCamera(camera);
}

}  // namespace UI::Windows
