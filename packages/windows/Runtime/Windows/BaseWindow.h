#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "packages/windows/Runtime/Windows/IWindow.h"
#include "packages/windows/Runtime/Windows/IWindowService.h"

namespace com::velmoor::windows::Runtime::Windows {

// Base of every window: a component on an object that carries the window's canvas.
// Showing and hiding switch that canvas on and off and complete at once.
class BaseWindow : public engine::Component, public IWindow {
public:
    // Subclasses with dependencies of their own take these too and pass them on.
    void Construct(IWindowService& windowService) { _windowService = &windowService; }

    // Closes whatever window is on top, not necessarily this one.
    void Close() override;
    void Awake() override;
    engine::Task<> Show() override;
    engine::Task<> Hide() override;
    void Dispose() override {}

protected:
    engine::Ref<engine::ui::Canvas> _canvas;
    IWindowService* _windowService = nullptr;
};

}  // namespace com::velmoor::windows::Runtime::Windows
