/*
 * Turns the design's vertical field of view into a horizontal angle once, then derives from it the
 * vertical angle for the actual screen. Start() must compute _hFOVInRads before Apply() runs,
 * because VerticalFieldOfViewFor() reads it.
 */
#include "packages/engineextensions/VertMinusCameraFOV.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace com::velmoor::engineextensions {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

void VertMinusCameraFOV::Start() {
    // Seeding the previous size with the design size makes Apply() return early on a matching
    // screen, leaving the cameras' own values alone.
    _prevWidth = designTimeWidth;
    _prevHeight = designTimeHeight;
    const float designAspect = static_cast<float>(designTimeWidth) / static_cast<float>(designTimeHeight);
    // 60 degrees at 1080 x 1920 gives about 0.628 radians, or 36 degrees.
    _hFOVInRads = 2 * std::atan(designAspect * std::tan(designTimeVerticalFieldOfView * kDegToRad / 2));
    Apply(engine::Screen::width(), engine::Screen::height());
}

float VertMinusCameraFOV::VerticalFieldOfViewFor(float aspect) const {
    // The inverse of the step in Start(): for the default design, aspect 0.45 gives about 71.6
    // degrees. aspect must not be zero.
    return 2 * std::atan(std::tan(_hFOVInRads / 2) / aspect) / kDegToRad;
}

void VertMinusCameraFOV::Apply(int width, int height) {
    if (width == _prevWidth && height == _prevHeight) return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float fov = VerticalFieldOfViewFor(aspect);
    engine::Log::Info("Screen resolution change. Recomputing aspect ratio ({}) and field of view ({})",
                      aspect, fov);
    std::vector<engine::Camera*> cameras;
    engine::SceneManager& scenes = engine::Engine::Current()->scenes();
    if (engine::Scene* active = scenes.activeScene()) active->FindObjectsOfType(cameras);
    scenes.persistentScene().FindObjectsOfType(cameras);
    for (engine::Camera* camera : cameras) camera->SetFieldOfView(fov);
}

}  // namespace com::velmoor::engineextensions
