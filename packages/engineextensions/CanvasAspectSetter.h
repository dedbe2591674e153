#pragma once
#include "engine/core/Component.h"

namespace com::velmoor::engineextensions {

// Screens wider than 9:16 keep the canvas's height, taller ones its width.
class CanvasAspectSetter : public engine::Component {
public:
    void Awake() override;

private:
    float _targetAspect = 0.5625f;  // width / height
};

}  // namespace com::velmoor::engineextensions
