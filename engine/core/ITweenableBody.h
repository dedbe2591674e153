#pragma once
#include "engine/core/Math.h"

namespace engine {

// A body the tween engine moves through the physics engine instead of by transform
// (the physics Rigidbody implements it): moves land in the next physics step.
class ITweenableBody {
public:
    virtual ~ITweenableBody() = default;
    virtual Vector3 BodyPosition() const = 0;
    virtual Quaternion BodyRotation() const = 0;
    virtual void MoveBodyPosition(const Vector3& position) = 0;
    virtual void MoveBodyRotation(const Quaternion& rotation) = 0;
};

}  // namespace engine
