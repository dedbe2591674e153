/*
 * Runs windows as a stack over a cache holding one window per type. Show hides the current top
 * before it obtains the new window, and HideTopWindow takes the top off and shows the one beneath.
 */
#include "packages/windows/Runtime/Windows/WindowService.h"

namespace com::velmoor::windows::Runtime::Windows {

engine::Task<> WindowService::Show(WindowType type) {
    return Show(type, [](IWindow& window) { return window.Show(); });
}

engine::Task<> WindowService::Show(WindowType type, std::function<engine::Task<>(IWindow&)> show) {
    if (!_openedWindows.empty()) co_await _openedWindows.back()->Hide();
    IWindow& window = GetOrCreate(type);
    co_await show(window);
    // Pushed only after the show step finishes, so Top() gives the previous window until then, and
    // a step that throws adds nothing to the stack.
    _openedWindows.push_back(&window);
}

engine::Task<> WindowService::HideTopWindow() {
    if (!_openedWindows.empty()) {
        IWindow* top = _openedWindows.back();
        _openedWindows.pop_back();
        co_await top->Hide();
    }
    if (!_openedWindows.empty()) co_await _openedWindows.back()->Show();
}

void WindowService::Dispose() {
    _openedWindows.clear();
    for (auto& [type, window] : _loadedWindows) window->Dispose();
    _loadedWindows.clear();
}

IWindow& WindowService::GetOrCreate(const WindowType& type) {
    auto it = _loadedWindows.find(type.id);
    if (it != _loadedWindows.end()) return *it->second;
    IWindow& created = _factory.Create(type);
    _loadedWindows.emplace(type.id, &created);
    return created;
}

}  // namespace com::velmoor::windows::Runtime::Windows
