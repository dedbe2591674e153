#pragma once
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/InteractiveObjects/BlinkSetter.h"

namespace Game::InteractiveObjects {

// Sweeps a shine band across the object again and again to draw the eye: a sweep from
// location 0 to 1 at blinkSpeed, then the band hides for pauseTime.
class BlinkComponent : public engine::Component {
public:
    static constexpr float kShineWidth = 0.1f;

    engine::Ref<BlinkSetter> setter;
    bool needBlink = false;
    float blinkSpeed = 0.75f;  // location units per second
    float pauseTime = 1;       // seconds hidden between sweeps

    float CurrentLocation() const { return _currentLocationValue; }

    void Start() override;

private:
    engine::Routine Sweep();

    bool _isBorderValue = false;
    float _currentLocationValue = 0;
};

}  // namespace Game::InteractiveObjects
