#pragma once
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "packages/windows/Runtime/Windows/IWindowFactory.h"
#include "packages/windows/Runtime/Windows/IWindowService.h"

namespace com::velmoor::windows::Runtime::Windows {

// Creates each window type once, at its first show, and keeps it for the life of the
// scene. Window objects belong to the scene; the service only refers to them.
class WindowService : public IWindowService, public engine::di::IDisposable {
public:
    DI_INJECT(WindowService(IWindowFactory& factory)) : _factory(factory) {}

    using IWindowService::Show;
    engine::Task<> Show(WindowType type) override;
    engine::Task<> Show(WindowType type, std::function<engine::Task<>(IWindow&)> show) override;
    engine::Task<> HideTopWindow() override;
    void Dispose() override;

    size_t openedCount() const { return _openedWindows.size(); }
    IWindow* Top() const { return _openedWindows.empty() ? nullptr : _openedWindows.back(); }

private:
    IWindow& GetOrCreate(const WindowType& type);

    IWindowFactory& _factory;
    std::unordered_map<std::type_index, IWindow*> _loadedWindows;
    std::vector<IWindow*> _openedWindows;  // back() is the top
};
DI_REGISTER(WindowService, IWindowService, engine::di::IDisposable);

}  // namespace com::velmoor::windows::Runtime::Windows
