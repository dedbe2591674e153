#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace Game::Component::Animation::_3D {

// A decoration that pulses: uniform scale down to minValue and back, forever.
class EndlessBounceAnimation : public engine::Component {
public:
    float stepDuration = 0.4f;  // seconds, each half of a pulse
    float minValue = 0.85f;     // uniform scale at the bottom of the pulse

    void Start() override;

private:
    engine::Sequence _pulse;  // tied to this object: it ends with it
};

}  // namespace Game::Component::Animation::_3D
