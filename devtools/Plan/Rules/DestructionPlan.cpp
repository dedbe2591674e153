// How destructible props appear on a level's plan: a cross over the prop's footprint.
#include <vector>

#include "devtools/Plan/PlanRules.h"
#include "engine/core/GameObject.h"
#include "game/Game/Environment/Destruction/SimpleDestructible.h"
#include "game/Game/Environment/Destruction/VaseDestructible.h"

namespace {

using engine::Color;
using engine::Vector2;
using namespace Tools::Plan;

constexpr Color kProp{0.9f, 0.55f, 0.2f, 1};

void DrawProp(const engine::Component& prop, PlanPainter& plan) {
    const Vector2 at = PlanPainter::Ground(prop.transform().position());
    // A 0.4 m square around the position, which stays in force when the prop itself has no
    // collider other than triggers.
    Vector2 min = at - Vector2(0.2f), max = at + Vector2(0.2f);
    PlanPainter::ColliderBounds(prop.gameObject(), /*withTriggers=*/false, min, max);
    // Corners run round the rectangle in order; taking them out of order would make the outline
    // cross itself.
    plan.Outline({min, {max.x, min.y}, max, {min.x, max.y}}, 2, kProp);
    plan.Line(min, max, 2, kProp);
    plan.Line({min.x, max.y}, {max.x, min.y}, 2, kProp);
    plan.Legend("breakable prop (crossed)", kProp);
}

// Constructing these constants registers the rules. Both share DrawProp, and Legend ignores the
// repeated text, so the two kinds give one entry.
const PlanRule<Game::Environment::Destruction::SimpleDestructible> kSimple(PlanLayer::Objects, DrawProp);
const PlanRule<Game::Environment::Destruction::VaseDestructible> kVases(PlanLayer::Objects, DrawProp);

}  // namespace
