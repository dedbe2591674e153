#pragma once
#include "engine/core/SceneManager.h"

namespace lanternfall::demos {

// "ui_demo": the render demo's level with a HUD over it: a level label, a coin counter,
// stars, a filling radial ring, a button that counts its clicks and the floating joystick
// (drag with the mouse; its direction is shown on screen).
void RegisterUiDemo(engine::SceneManager& scenes);
// Builds the HUD and the input canvas into a scene.
void BuildDemoHud(engine::Scene& scene);

}  // namespace lanternfall::demos
