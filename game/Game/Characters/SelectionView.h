/*
 * Plays the assigned particle effect when enabled and stops it when disabled, clearing particles
 * already emitted so that none linger after deselection. Without an effect it does nothing.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Game::Characters {

// The particle effect under the selected hero.
class SelectionView : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> selectionEffect;

    void Enable(bool state) {
        engine::ParticleSystem* effect = selectionEffect.Get();
        if (!effect) return;
        if (state)
            effect->Play();
        else
            effect->Stop(/*clear=*/true);
    }
};

}  // namespace Game::Characters
