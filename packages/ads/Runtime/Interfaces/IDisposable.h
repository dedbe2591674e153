#pragma once

namespace com::velmoor::ads::Runtime::Interfaces {

// The module's own stop call, made explicitly down its chain; the container never calls it.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace com::velmoor::ads::Runtime::Interfaces
