#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The sun: lights along its object's +Z and casts real-time shadows. The first enabled
// one is used.
class DirectionalLight : public Component {
public:
    Color color{1.0f, 0.97f, 0.92f, 1};
    float intensity = 0.72f;
    bool shadows = true;
    // 0: no darkening in shadow, 1: only ambient light in shadow.
    float shadowStrength = 0.65f;
    // Shadows cover at most this far (world units) around the main camera's focus.
    float shadowDistance = 30.0f;

    void OnEnable() override;
    void OnDisable() override;
};

// Ambient light and sky of the drawn world.
struct RenderSettings {
    // Hemispheric ambient: from above, from the sides, from below.
    Color ambientSky{0.52f, 0.57f, 0.66f, 1};
    Color ambientEquator{0.44f, 0.45f, 0.49f, 1};
    Color ambientGround{0.32f, 0.30f, 0.30f, 1};
    // Sky gradient behind everything (cameras that clear to the sky).
    Color skyTop{0.24f, 0.52f, 0.92f, 1};
    Color skyHorizon{0.66f, 0.85f, 0.98f, 1};
    Color skyBottom{0.93f, 0.92f, 0.90f, 1};
};

}  // namespace engine
