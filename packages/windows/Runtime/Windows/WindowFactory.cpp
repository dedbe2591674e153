/*
 * Turns a window type into a live window: the provider names the resource, the container
 * instantiates it, and the type's pick function finds the window component.
 */
#include "packages/windows/Runtime/Windows/WindowFactory.h"

#include <stdexcept>

#include "engine/assets/Resources.h"

namespace com::velmoor::windows::Runtime::Windows {

IWindow& WindowFactory::Create(const WindowType& type) {
    const std::string path = _pathWindowProvider.Get(type);
    const engine::GameObject* resource = engine::Resources::Load(path);
    if (!resource) throw std::runtime_error("No window resource at '" + path + "' for " + *type.shortName);
    engine::GameObject& created = _container.InstantiatePrefab(*resource);
    IWindow* window = type.pick(created);
    if (!window) {
        // The object already exists at this point, so throwing without destroying it would leave a
        // stray one behind.
        engine::Destroy(created);
        throw std::runtime_error("The resource '" + path + "' has no " + *type.shortName + " on its root");
    }
    return *window;
}

}  // namespace com::velmoor::windows::Runtime::Windows
