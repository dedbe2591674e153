#pragma once
#include "engine/core/GameObject.h"

namespace Infrastructure::LateInjection {

// A component of a loaded level that gets its dependencies after the level is
// instantiated. InjectReference is the object whose hierarchy is injected (its own).
class ILateInjectable {
public:
    virtual ~ILateInjectable() = default;
    virtual engine::GameObject& InjectReference() = 0;
};

}  // namespace Infrastructure::LateInjection
