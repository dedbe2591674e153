// How the win sequence appears on a level's plan: its final viewpoint ringed, with an arrow
// the way the camera looks, so a designer sees what the closing shot frames.
#include "devtools/Plan/PlanRules.h"
#include "engine/core/GameObject.h"
#include "game/Game/Levels/LevelSequence/LevelWinSequence.h"

namespace {

using engine::Vector2;
using namespace Tools::Plan;

constexpr engine::Color kViewpoint{0.95f, 0.35f, 0.62f, 1};

const PlanRule<Game::Levels::LevelSequence::LevelWinSequence> kWinSequence(
    PlanLayer::Heroes, [](const Game::Levels::LevelSequence::LevelWinSequence& sequence, PlanPainter& plan) {
        const engine::Transform* viewpoint = sequence.cameraFinalTarget.Get();
        if (!viewpoint) return;
        const Vector2 at = PlanPainter::Ground(viewpoint->position());
        plan.Ring(at, 0.35f, 4, kViewpoint);
        const Vector2 look = PlanPainter::Ground(viewpoint->forward());
        if (glm::length(look) > 1e-4f) plan.Arrow(at, at + glm::normalize(look) * 2.0f, 4, kViewpoint);
        plan.Legend("win camera's viewpoint, arrow = where it looks", kViewpoint);
    });

}  // namespace
