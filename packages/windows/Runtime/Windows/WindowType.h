#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/di/TypeInfo.h"
#include "packages/windows/Runtime/Windows/IWindow.h"

namespace com::velmoor::windows::Runtime::Windows {

// A window class as a value: its identity, its short name for messages, and how to find
// its component on a created window object. The services' templates build these so that
// the stack and the factory work without knowing every window class.
struct WindowType {
    std::type_index id;
    const std::string* shortName;
    IWindow* (*pick)(engine::GameObject& root);

    template <class T>
    static WindowType Of() {
        static_assert(std::is_base_of_v<IWindow, T>, "a window type must be an IWindow");
        return WindowType{typeid(T), &engine::di::TypeOf<T>()->shortName,
                          [](engine::GameObject& root) -> IWindow* { return root.GetComponent<T>(); }};
    }
};

}  // namespace com::velmoor::windows::Runtime::Windows
