#pragma once
#include <string>

#include "packages/windows/Runtime/Windows/WindowType.h"

namespace com::velmoor::windows::Runtime::Windows {

// Maps a window class to the resource path of its window object.
class IPathWindowProvider {
public:
    virtual ~IPathWindowProvider() = default;
    virtual std::string Get(const WindowType& type) const = 0;

    template <class T>
    std::string Get() const {
        return Get(WindowType::Of<T>());
    }
};

}  // namespace com::velmoor::windows::Runtime::Windows
