#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Game::CameraLogic {

// Trails its target in the physics step and leans towards where the hero walks.
class CameraFollow : public engine::Component {
public:
    engine::Vector3 offset{0};   // camera position relative to the target
    float lerpValue = 0.3f;      // share of the remaining way covered per physics step
    float sideLerpValue = 0.1f;  // share per physics step for the lean and its relaxing
    float sideOffsetBorder = 1.5f;
    engine::Ref<engine::Transform> Target;  // empty: the camera stays where it is

    engine::Vector3 SideOffset() const { return _sideOffset; }

    void AddSideOffset(const engine::Vector3& sideOffset);
    void SetTargetImmediately(engine::Transform& target);
    // Stops following, glides to where the target is now (plus offset), then follows it.
    engine::Sequence SetTarget(engine::Transform& target, float duration);

    void FixedUpdate() override;

private:
    engine::Vector3 _sideOffset{0};
};

}  // namespace Game::CameraLogic
