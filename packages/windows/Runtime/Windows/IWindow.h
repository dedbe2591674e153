#pragma once
#include "engine/async/Task.h"

namespace com::velmoor::windows::Runtime::Windows {

// A full-screen screen on its own canvas. Show and Hide are tasks so that a window may
// animate before it counts as shown or hidden.
class IWindow {
public:
    virtual ~IWindow() = default;
    virtual engine::Task<> Show() = 0;
    virtual engine::Task<> Hide() = 0;
    virtual void Close() = 0;
    virtual void Dispose() = 0;
};

}  // namespace com::velmoor::windows::Runtime::Windows
