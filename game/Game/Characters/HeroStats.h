#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace Game::Characters {

// The numbers movement reads; objects and power-ups change the public ones at run time.
class HeroStats : public engine::Component {
public:
    float defaultSpeed = 5;  // world units per second
    int32_t defaultPower = 5;
    float SpeedModifier = 1;  // the effective speed is defaultSpeed x SpeedModifier
    // Turning blend per physics step: 0 faces the new direction at once, 1 never turns.
    float RotationLerp = 1;

    float DefaultSpeed() const { return defaultSpeed; }
    int32_t DefaultPower() const { return defaultPower; }
    float DefaultSpeedModifier() const { return _defaultSpeedModifier; }
    float DefaultRotationLerp() const { return _defaultRotationLerp; }

    void Start() override {
        _defaultSpeedModifier = SpeedModifier;
        _defaultRotationLerp = RotationLerp;
    }

private:
    float _defaultSpeedModifier = 1;
    float _defaultRotationLerp = 1;
};

}  // namespace Game::Characters
