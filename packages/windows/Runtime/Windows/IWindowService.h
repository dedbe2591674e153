#pragma once
#include <any>
#include <functional>

#include "engine/async/Task.h"
#include "packages/windows/Runtime/Windows/IDataWindow.h"
#include "packages/windows/Runtime/Windows/WindowType.h"

namespace com::velmoor::windows::Runtime::Windows {

// The stack of opened windows: showing one hides the one below it, hiding the top one
// shows the one below again.
class IWindowService {
public:
    virtual ~IWindowService() = default;

    template <class T>
    engine::Task<> Show() {
        return Show(WindowType::Of<T>());
    }
    template <class T, class TData>
    engine::Task<> Show(TData data) {
        static_assert(std::is_base_of_v<IDataWindow<TData>, T>, "the window must take this data");
        return Show(WindowType::Of<T>(),
                    [data](IWindow& window) { return dynamic_cast<IDataWindow<TData>&>(window).Show(data); });
    }
    virtual engine::Task<> HideTopWindow() = 0;
    virtual void Dispose() = 0;

    virtual engine::Task<> Show(WindowType type) = 0;
    // Shows with a step of the caller's own in place of IWindow::Show.
    virtual engine::Task<> Show(WindowType type, std::function<engine::Task<>(IWindow&)> show) = 0;
};

}  // namespace com::velmoor::windows::Runtime::Windows
