#pragma once
#include "engine/core/GameObject.h"

namespace Infrastructure::LateInjection {

class ILateInjector {
public:
    virtual ~ILateInjector() = default;
    // Injects the hierarchies of the late-injectable components under root.
    virtual void Inject(engine::GameObject& root) = 0;
};

}  // namespace Infrastructure::LateInjection
