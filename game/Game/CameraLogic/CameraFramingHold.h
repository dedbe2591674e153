#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Game/CameraLogic/CameraFollow.h"

namespace Game::CameraLogic {

// Keeps the camera where it was before a watched level reload: the framing the designer
// was looking at stays until the selected hero first walks, then the camera glides back
// to following it. It sits on an object of its own created after the level, so its first
// frame comes after the heroes' (the first of which points the camera at itself), and it
// goes with the scene.
class CameraFramingHold : public engine::Component {
public:
    struct Framing {
        engine::Vector3 position{0};
        engine::Quaternion rotation{1, 0, 0, 0};
        float fieldOfView = 60;  // degrees, vertical
    };
    static constexpr float kWalkDistance = 0.1f;   // metres on the ground before the hold ends
    static constexpr float kGlideDuration = 0.4f;  // seconds back to the hero

    Framing framing;
    engine::Ref<CameraFollow> follow;

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Transform> _target;
    engine::Vector3 _targetStart{0};
};

}  // namespace Game::CameraLogic
