#pragma once
#include "engine/di/DiContainer.h"
#include "engine/di/Register.h"
#include "packages/windows/Runtime/Windows/IPathWindowProvider.h"
#include "packages/windows/Runtime/Windows/IWindowFactory.h"

namespace com::velmoor::windows::Runtime::Windows {

// Instantiates the window resource of a type through the scene's container, so every
// component of the new window object is injected before it wakes.
class WindowFactory : public IWindowFactory {
public:
    DI_INJECT(WindowFactory(engine::di::DiContainer& container, IPathWindowProvider& pathWindowProvider))
        : _container(container), _pathWindowProvider(pathWindowProvider) {}

    using IWindowFactory::Create;
    IWindow& Create(const WindowType& type) override;

private:
    engine::di::DiContainer& _container;
    IPathWindowProvider& _pathWindowProvider;
};
DI_REGISTER(WindowFactory, IWindowFactory);

}  // namespace com::velmoor::windows::Runtime::Windows
