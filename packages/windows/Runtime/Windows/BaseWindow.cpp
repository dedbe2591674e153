#include "packages/windows/Runtime/Windows/BaseWindow.h"

#include "engine/async/Owned.h"
#include "engine/core/GameObject.h"

namespace com::velmoor::windows::Runtime::Windows {

void BaseWindow::Close() {
    if (!_windowService) return;
    // The service's work, not the window's: it goes on even if this window goes first.
    engine::RunOwnedBy(*gameObject().scene(), [&] { return _windowService->HideTopWindow(); }).Forget();
}

void BaseWindow::Awake() {
    _canvas = gameObject().GetComponent<engine::ui::Canvas>();
}

engine::Task<> BaseWindow::Show() {
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(true);
    return engine::CompletedTask();
}

engine::Task<> BaseWindow::Hide() {
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
    return engine::CompletedTask();
}

}  // namespace com::velmoor::windows::Runtime::Windows
