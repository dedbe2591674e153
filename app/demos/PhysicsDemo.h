#pragma once
#include "engine/core/SceneManager.h"

namespace lanternfall::demos {

// "physics_demo": a walled floor, a few falling bodies and an agent pacing round a block.
void RegisterPhysicsDemo(engine::SceneManager& scenes);

}  // namespace lanternfall::demos
