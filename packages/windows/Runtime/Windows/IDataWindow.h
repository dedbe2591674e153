#pragma once
#include "packages/windows/Runtime/Windows/IWindow.h"

namespace com::velmoor::windows::Runtime::Windows {

// A window that is shown with data; TData is a plain structure with a default constructor.
template <class TData>
class IDataWindow : public virtual IWindow {
public:
    virtual engine::Task<> Show(TData data) = 0;
    using IWindow::Show;
};

}  // namespace com::velmoor::windows::Runtime::Windows
