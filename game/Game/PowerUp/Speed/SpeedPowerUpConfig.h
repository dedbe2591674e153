#pragma once
#include "engine/assets/ConfigAsset.h"

namespace Game::PowerUp::Speed {

// What a speed pick-up gives every hero of the level.
class SpeedPowerUpConfig : public engine::ConfigAsset {
public:
    float speedModifier = 1.5f;     // added to each hero's speed modifier
    float modifierDuration = 5.0f;  // seconds of game time

    float SpeedModifier() const { return speedModifier; }
    float ModifierDuration() const { return modifierDuration; }
};

}  // namespace Game::PowerUp::Speed
