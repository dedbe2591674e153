/*
 * Declares a component that holds particle systems for the victory moment and takes the signal bus
 * by injection.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "engine/render/ParticleSystem.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Game::Environment::FX {

// Fireworks: every particle system plays at each victory signal.
class WinFX : public engine::Component, public Infrastructure::LateInjection::ILateInjectable {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    // Only the address is kept, so the bus has to outlive every use this component makes of it.
    void Construct(engine::di::SignalBus& signalBus) { _signalBus = &signalBus; }
    engine::GameObject& InjectReference() override { return gameObject(); }

    void Start() override;
    void OnDestroy() override;

private:
    void OnVictory();

    // Null until Construct has run.
    engine::di::SignalBus* _signalBus = nullptr;
    bool _subscribed = false;
};

}  // namespace Game::Environment::FX
