#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"

namespace Game::InteractiveObjects::View::FX {

// Dust while the object is moved: from the first completed hold until the last holder
// lets go.
class TransportingSmokeFX : public engine::Component {
public:
    engine::Ref<Hold::HoldManager> holdManger;
    std::vector<engine::Ref<engine::ParticleSystem>> smokeFX;

    void Start() override;
    void OnDestroy() override;

private:
    void OnHoldComplete(Hold::BaseHold* hold, Characters::HeroRoot* hero);
    void OnHoldEnd(Hold::BaseHold* hold, Characters::HeroRoot* hero);

    engine::Ref<Hold::HoldManager> _subscribed;
};

}  // namespace Game::InteractiveObjects::View::FX
