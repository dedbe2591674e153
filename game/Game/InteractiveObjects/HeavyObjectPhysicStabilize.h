#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/Common/PhysicComponent.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"

namespace Game::InteractiveObjects {

// Freezes an unheld body that has come to rest: once it has been at exact rest for the
// delay in total (rests need not be in one stretch) it turns kinematic and goes back to
// the "Default" layer, so neither heroes bumping it nor solver jitter move it.
class HeavyObjectPhysicStabilize : public engine::Component {
public:
    engine::Ref<Common::PhysicComponent> physic;
    engine::Ref<Hold::HoldManager> holdManager;
    float stabilizationDelay = 0.2f;  // seconds of rest in total

    float StabilizationTimer() const { return _stabilizationTimer; }

    void Start() override;
    void FixedUpdate() override;

private:
    bool NeedStabilize() const;

    float _stabilizationTimer = 0;  // seconds of rest counted so far
    int _defaultLayer = 0;
};

}  // namespace Game::InteractiveObjects
