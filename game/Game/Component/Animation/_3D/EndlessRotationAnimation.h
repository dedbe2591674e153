#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Game::Component::Animation::_3D {

// A decoration that spins at a constant rate about an axis of its own.
class EndlessRotationAnimation : public engine::Component {
public:
    float speed = 30;               // degrees per second
    engine::Vector3 axis{0, 1, 0};  // in the object's own space

    void Update() override;
};

}  // namespace Game::Component::Animation::_3D
