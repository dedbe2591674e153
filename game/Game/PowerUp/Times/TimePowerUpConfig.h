#pragma once
#include "engine/assets/ConfigAsset.h"

namespace Game::PowerUp::Times {

// What a time pick-up takes off the level timer.
class TimePowerUpConfig : public engine::ConfigAsset {
public:
    float extraTime = 10.0f;  // seconds

    float ExtraTime() const { return extraTime; }
};

}  // namespace Game::PowerUp::Times
