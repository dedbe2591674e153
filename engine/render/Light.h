#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The sun: lights along its object's +Z and casts real-time shadows. The first enabled
// one is used.
class DirectionalLight : public Component {
public:
    const char* TypeName() const override { return "DirectionalLight"; }

    Color color{1.0f, 0.97f, 0.92f, 1};
    float intensity = 1.0f;
    bool shadows = true;
    // 0: no darkening in shadow, 1: only ambient light in shadow.
    float shadowStrength = 0.6f;
    // Shadows cover at most this far (world units) around the main camera's focus.
    float shadowDistance = 30.0f;

    void OnEnable() override;
    void OnDisable() override;
};

// Ambient light and sky of the drawn world.
struct RenderSettings {
    // Hemispheric ambient: from above, from the sides, from below.
    Color ambientSky{0.62f, 0.70f, 0.82f, 1};
    Color ambientEquator{0.52f, 0.55f, 0.60f, 1};
    Color ambientGround{0.38f, 0.36f, 0.36f, 1};
    // Sky gradient behind everything (cameras that clear to the sky).
    Color skyTop{0.33f, 0.60f, 0.93f, 1};
    Color skyHorizon{0.80f, 0.91f, 0.99f, 1};
    Color skyBottom{0.93f, 0.92f, 0.90f, 1};
};

}  // namespace engine
