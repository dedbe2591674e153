#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/Common/PhysicComponent.h"
#include "game/Game/InteractiveObjects/Hold/BaseHold.h"

namespace Game::Characters {
class HeroRoot;
class ObjectCapture;
}  // namespace Game::Characters

namespace Game::Characters::Movement {

// Pulls the hero upright every physics step: always while free or carrying a light
// object, never while holding a heavy or group object. Once told to keep facing a point
// (the dance at a level's end) it stands the hero upright facing it at every step instead,
// whichever way the hero walks.
class HeroRotationConstrain : public engine::Component {
public:
    engine::Ref<Common::PhysicComponent> physic;
    engine::Ref<ObjectCapture> capture;
    float rotationLerpValue = 0.5f;  // fraction of the way back to upright per physics step

    bool NeedRotationConstrain() const { return _needRotationConstrain; }
    void KeepFacing(const engine::Vector3& point) { _facing = point; }

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    void OnCaptureComplete(HeroRoot* hero, InteractiveObjects::Hold::BaseHold* hold);
    void OnCaptureLost(HeroRoot* hero, InteractiveObjects::Hold::BaseHold* hold);

    bool _needRotationConstrain = true;
    std::optional<engine::Vector3> _facing;
    bool _subscribed = false;
};

}  // namespace Game::Characters::Movement
