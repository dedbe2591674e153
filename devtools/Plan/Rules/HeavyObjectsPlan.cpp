// How heavy and group objects stand out on a level's plan: a heavy object gets a thick
// slate border inside its footprint; a group object a violet one with the number of
// heroes it needs written on it.
#include <string>
#include <vector>

#include "devtools/Plan/PlanRules.h"
#include "engine/core/GameObject.h"
#include "game/Game/InteractiveObjects/Group/GroupInteractiveObject.h"
#include "game/Game/InteractiveObjects/HeavyInteractiveObject.h"

namespace {

using engine::Color;
using engine::Vector2;
using namespace Tools::Plan;

constexpr Color kHeavy{0.30f, 0.36f, 0.46f, 1};
constexpr Color kGroup{0.55f, 0.30f, 0.85f, 1};
constexpr Color kText{1, 1, 1, 1};
constexpr Color kShadow{0, 0, 0, 0.8f};

// The object's footprint shrunk a little, so the border sits inside the plain object's edge.
std::vector<Vector2> Border(const engine::GameObject& object, Vector2& centre) {
    centre = PlanPainter::Ground(object.transform().position());
    Vector2 min = centre - Vector2(0.25f), max = centre + Vector2(0.25f);
    PlanPainter::ColliderBounds(object, /*withTriggers=*/false, min, max);
    min += Vector2(0.05f);
    max -= Vector2(0.05f);
    return {min, {max.x, min.y}, max, {min.x, max.y}};
}

const PlanRule<Game::InteractiveObjects::HeavyInteractiveObject> kHeavyObjects(
    PlanLayer::Objects,
    [](const Game::InteractiveObjects::HeavyInteractiveObject& object, PlanPainter& plan) {
        Vector2 centre;
        plan.Outline(Border(object.gameObject(), centre), 5, kHeavy);
        plan.Legend("heavy object: one hero pushes and pulls it", kHeavy, LegendMark::Line);
    });

const PlanRule<Game::InteractiveObjects::Group::GroupInteractiveObject> kGroupObjects(
    PlanLayer::Objects,
    [](const Game::InteractiveObjects::Group::GroupInteractiveObject& object, PlanPainter& plan) {
        Vector2 centre;
        plan.Outline(Border(object.gameObject(), centre), 5, kGroup);
        const std::string need = "x" + std::to_string(object.heroes ? object.heroes->heroesRequire : 0);
        plan.Label(centre + Vector2(1, -1) / plan.pixelsPerMetre(), need, 16, kShadow);
        plan.Label(centre, need, 16, kText);
        plan.Legend("group object: moves only with exactly xN heroes holding it", kGroup, LegendMark::Line);
    });

}  // namespace
