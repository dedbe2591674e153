#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"

namespace Game::Environment::FX {

// A spout of water each time a hero completes a hold on the watched object.
class WaterGeyserFX : public engine::Component {
public:
    engine::Ref<InteractiveObjects::InteractiveObjectRoot> root;
    engine::Ref<engine::ParticleSystem> waterFX;

    void Start() override;
    void OnDestroy() override;

private:
    void OnHoldComplete(InteractiveObjects::Hold::BaseHold* hold, Characters::HeroRoot* hero);

    engine::Ref<InteractiveObjects::Hold::HoldManager> _subscribed;
};

}  // namespace Game::Environment::FX
