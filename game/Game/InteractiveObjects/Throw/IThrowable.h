#pragma once
#include "engine/core/Math.h"

namespace Game::InteractiveObjects::Throw {

// What can be thrown. Sits on the object's root, next to its InteractiveObjectRoot.
class IThrowable {
public:
    virtual ~IThrowable() = default;
    virtual bool CanThrow() = 0;
    // throwDirection's length is the throw strength.
    virtual void Throw(const engine::Vector3& throwDirection) = 0;
};

}  // namespace Game::InteractiveObjects::Throw
