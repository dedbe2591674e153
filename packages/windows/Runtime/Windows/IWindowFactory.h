#pragma once
#include "packages/windows/Runtime/Windows/WindowType.h"

namespace com::velmoor::windows::Runtime::Windows {

class IWindowFactory {
public:
    virtual ~IWindowFactory() = default;
    // A new, injected window object of that type.
    virtual IWindow& Create(const WindowType& type) = 0;

    template <class T>
    T& Create() {
        return dynamic_cast<T&>(Create(WindowType::Of<T>()));
    }
};

}  // namespace com::velmoor::windows::Runtime::Windows
