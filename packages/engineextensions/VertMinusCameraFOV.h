#pragma once
#include "engine/core/Component.h"

namespace com::velmoor::engineextensions {

// Keeps the horizontal field of view of the design resolution on any screen: on the first
// frame, a screen that differs from the design size gets every camera's vertical field of
// view recomputed. Later resolution changes are not followed.
class VertMinusCameraFOV : public engine::Component {
public:
    float designTimeVerticalFieldOfView = 60;  // degrees
    int designTimeWidth = 1080;
    int designTimeHeight = 1920;

    void Start() override;

    // The vertical field of view, in degrees, that keeps the design's horizontal one on a
    // screen of this aspect (width / height).
    float VerticalFieldOfViewFor(float aspect) const;

private:
    void Apply(int width, int height);

    float _hFOVInRads = 0;
    int _prevWidth = 0;
    int _prevHeight = 0;
};

}  // namespace com::velmoor::engineextensions
