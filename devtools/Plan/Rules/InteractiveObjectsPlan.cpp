// How interactive objects and their holds appear on a level's plan: the object's footprint
// (gold-ringed when the level needs it delivered), each hold as a small magenta disc, and a
// hold's placement point as a white dot joined to it.
#include <vector>

#include "devtools/Plan/PlanRules.h"
#include "engine/core/GameObject.h"
#include "game/Game/InteractiveObjects/Hold/BaseHold.h"
#include "game/Game/InteractiveObjects/Hold/HoldPointWithPlacement.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using namespace Tools::Plan;

constexpr Color kObject{0.72f, 0.47f, 0.25f, 1};
constexpr Color kObjectEdge{0.25f, 0.15f, 0.07f, 1};
constexpr Color kNecessary{1.0f, 0.84f, 0.25f, 1};
constexpr Color kHold{0.93f, 0.25f, 0.85f, 1};
constexpr Color kPlacement{1, 1, 1, 1};

const PlanRule<Game::InteractiveObjects::InteractiveObjectRoot> kObjects(
    PlanLayer::Objects, [](const Game::InteractiveObjects::InteractiveObjectRoot& root, PlanPainter& plan) {
        const Vector2 at = PlanPainter::Ground(root.transform().position());
        // The corners start as a half-metre square round the object's position, so they already
        // hold a drawable size when ColliderBounds is handed them.
        Vector2 min = at - Vector2(0.25f), max = at + Vector2(0.25f);
        PlanPainter::ColliderBounds(root.gameObject(), /*withTriggers=*/false, min, max);
        // The corners go round the edge in order; swapping two neighbours would make the outline
        // cross itself.
        const std::vector<Vector2> box{min, {max.x, min.y}, max, {min.x, max.y}};
        plan.Fill(box, kObject);
        plan.Outline(box, 2, kObjectEdge);
        if (root.IsNecessaryObject()) {
            // Half the diagonal is the distance from the box's middle to a corner, and 0.12 is
            // added as a gap. A 0.6 by 0.8 box has a diagonal of 1, so its ring gets radius 0.62.
            plan.Ring(at, glm::length(max - min) * 0.5f + 0.12f, 3, kNecessary);
            plan.Legend("object the level needs delivered (gold ring)", kNecessary, LegendMark::Ring);
        }
        plan.Legend("interactive object", kObject);
    });

const PlanRule<Game::InteractiveObjects::Hold::BaseHold> kHolds(
    PlanLayer::Objects, [](const Game::InteractiveObjects::Hold::BaseHold& hold, PlanPainter& plan) {
        const Vector2 at = PlanPainter::Ground(hold.transform().position());
        // The rule is given every hold as a BaseHold, so the cast picks out those with a
        // placement. For the others it gives null and just the disc below is drawn.
        if (const auto* withPlacement =
                dynamic_cast<const Game::InteractiveObjects::Hold::HoldPointWithPlacement*>(&hold))
            if (const auto* point = withPlacement->PlacementPoint()) {
                // The transform the point refers to wins; without one the point's own transform
                // marks the spot.
                const engine::Transform& spot = point->Point() ? *point->Point() : point->transform();
                const Vector2 stand = PlanPainter::Ground(spot.position());
                plan.Line(at, stand, 2, kPlacement);
                plan.Disc(stand, 0.09f, kPlacement);
                plan.Legend("where a hero stands to hold it", kPlacement, LegendMark::Disc);
            }
        // Drawn after the joining line, so the disc covers the line's end.
        plan.Disc(at, 0.12f, kHold);
        plan.Legend("hold", kHold, LegendMark::Disc);
    });

}  // namespace
