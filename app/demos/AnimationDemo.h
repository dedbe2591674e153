#pragma once
#include "engine/core/SceneManager.h"

namespace lanternfall::demos {

// "animation_demo": three primitive heroes on the hero rig, walking, carrying a crate with
// their hands on it (IK) and dancing.
void RegisterAnimationDemo(engine::SceneManager& scenes);
void BuildAnimationDemo(engine::Scene& scene);

}  // namespace lanternfall::demos
