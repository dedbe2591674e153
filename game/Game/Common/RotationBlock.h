#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Game::Common {

// Holds the world rotation about the locked axes at its value from the first frame.
class RotationBlock : public engine::Component {
public:
    bool x = true;
    bool y = true;
    bool z = true;
    engine::Vector3 startEulerAngles{0};  // degrees

    void Start() override;
    void Update() override;
};

}  // namespace Game::Common
