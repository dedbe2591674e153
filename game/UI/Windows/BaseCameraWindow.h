#pragma once
#include "game/UI/Components/UiCamera.h"
#include "packages/windows/Runtime/Windows/BaseWindow.h"

namespace UI::Windows {

// A window drawn by the UI camera. Injection comes before the window's own creation step,
// so the canvas is looked up here rather than taken from _canvas.
class BaseCameraWindow : public com::velmoor::windows::Runtime::Windows::BaseWindow {
public:
    void Construct(com::velmoor::windows::Runtime::Windows::IWindowService& windowService,
                   Components::UiCamera& uiCamera);
};

}  // namespace UI::Windows
