/*
 * Binds what the game scene's windows need, one helper per part: the UI camera, the path table,
 * the window factory and the window service. The path table is the game's own class behind the
 * package's interface, while the factory and service are the package's classes.
 */
#include "game/Infrastructure/Windows/WindowsServiceInstaller.h"

#include "game/Infrastructure/Windows/WindowsPathProvider.h"
#include "game/UI/Components/UiCamera.h"
#include "packages/windows/Runtime/Windows/WindowFactory.h"
#include "packages/windows/Runtime/Windows/WindowService.h"

namespace Infrastructure::Windows {

namespace W = com::velmoor::windows::Runtime::Windows;

void WindowsServiceInstaller::InstallBindings(engine::di::DiContainer& container) {
    InstallUiCamera(container);
    InstallPathProvider(container);
    InstallWindowsFactory(container);
    InstallWindowService(container);
}

void WindowsServiceInstaller::InstallUiCamera(engine::di::DiContainer& container) {
    // Taken from the scene's hierarchy instead of being constructed, so the scene has to contain a
    // UiCamera.
    container.Bind<UI::Components::UiCamera>().FromComponentInHierarchy().AsSingle();
}

void WindowsServiceInstaller::InstallPathProvider(engine::di::DiContainer& container) {
    container.Bind<W::IPathWindowProvider>().To<WindowsPathProvider>().AsSingle();
}

void WindowsServiceInstaller::InstallWindowsFactory(engine::di::DiContainer& container) {
    container.Bind<W::IWindowFactory>().To<W::WindowFactory>().AsSingle();
}

void WindowsServiceInstaller::InstallWindowService(engine::di::DiContainer& container) {
    // Bound under its interfaces and its own class in one single binding, so either kind of
    // request reaches the same instance.
    container.BindInterfacesAndSelfTo<W::WindowService>().AsSingle();
}

}  // namespace Infrastructure::Windows
