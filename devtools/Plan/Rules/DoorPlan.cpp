// How doors appear on a level's plan: the panel where it stands closed, solid, and where
// it goes when open as an outline with an arrow, or a ring when it lifts straight up. Drawn
// above the walls, so a frame over the doorway does not hide it.
#include <vector>

#include "devtools/Plan/PlanRules.h"
#include "engine/core/GameObject.h"
#include "game/Game/Environment/Door/TopDownDoor.h"

namespace {

using engine::Color;
using engine::Vector2;
using namespace Tools::Plan;

constexpr Color kDoor{0.45f, 0.3f, 0.6f, 1};
constexpr Color kOpen{0.85f, 0.75f, 1.0f, 1};

std::vector<Vector2> Box(Vector2 min, Vector2 max) {
    return {min, {max.x, min.y}, max, {min.x, max.y}};
}

const PlanRule<Game::Environment::Door::TopDownDoor> kDoors(
    PlanLayer::Areas, [](const Game::Environment::Door::TopDownDoor& door, PlanPainter& plan) {
        const engine::Rigidbody* panel = door.door.Get();
        if (!panel) return;
        const Vector2 at = PlanPainter::Ground(panel->transform().position());
        Vector2 min = at - Vector2(0.25f), max = at + Vector2(0.25f);
        PlanPainter::ColliderBounds(panel->gameObject(), /*withTriggers=*/false, min, max);
        plan.Fill(Box(min, max), kDoor);
        plan.Legend("door (closed)", kDoor);
        if (const engine::Transform* top = door.topPosition.Get()) {
            const Vector2 shift = PlanPainter::Ground(top->position()) - at;
            const Vector2 centre = (min + max) * 0.5f;
            plan.Outline(Box(min + shift, max + shift), 2, kOpen);
            if (glm::length(shift) > 0.05f)
                plan.Arrow(centre, centre + shift, 2, kOpen);
            else
                plan.Ring(centre, 0.2f, 2, kOpen);  // lifted straight up
            plan.Legend("door open position (outline; a ring: lifted overhead)", kOpen);
        }
    });

}  // namespace
