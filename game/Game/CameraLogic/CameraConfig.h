#pragma once
#include "engine/assets/ConfigAsset.h"

namespace Game::CameraLogic {

// Fields of view are vertical, in degrees; durations in seconds.
class CameraConfig : public engine::ConfigAsset {
public:
    float defaultScale = 60;
    float groupObjectScale = 70;
    float characterSwitchDuration = 0.75f;
    float switchScale = 67.5f;

    float DefaultScale() const { return defaultScale; }
    float GroupObjectScale() const { return groupObjectScale; }
    float CharacterSwitchDuration() const { return characterSwitchDuration; }
    float SwitchScale() const { return switchScale; }
};

}  // namespace Game::CameraLogic
