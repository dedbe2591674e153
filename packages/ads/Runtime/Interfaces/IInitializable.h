#pragma once

namespace com::velmoor::ads::Runtime::Interfaces {

// The module's own start call, made explicitly down its chain; the container never calls it.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace com::velmoor::ads::Runtime::Interfaces
