#pragma once
#include "engine/core/SceneManager.h"

namespace lanternfall::demos {

// "render_demo": a small lit level with shadows, outlined and shining props, particles.
void RegisterRenderDemo(engine::SceneManager& scenes);
// Builds the demo's objects into a scene (tests use it directly).
void BuildRenderDemo(engine::Scene& scene);

}  // namespace lanternfall::demos
