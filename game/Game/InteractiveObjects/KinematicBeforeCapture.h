#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/Common/PhysicComponent.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"

namespace Game::InteractiveObjects {

// The object hangs still where it was placed (not falling, not pushed) until a hero first
// completes a hold on it; from then on it is an ordinary body.
class KinematicBeforeCapture : public engine::Component {
public:
    engine::Ref<Hold::HoldManager> holdManager;
    engine::Ref<Common::PhysicComponent> physic;

    bool WasCaptured() const { return _wasCaptured; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnHoldComplete(Hold::BaseHold* hold, Characters::HeroRoot* hero);

    bool _wasCaptured = false;
    bool _subscribed = false;
};

}  // namespace Game::InteractiveObjects
