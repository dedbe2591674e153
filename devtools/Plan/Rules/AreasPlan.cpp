// How areas appear on a level's plan: each area's trigger footprint, see-through in the
// colour of its kind; a throw area adds an arrow the way it throws, and one aimed at a point
// marks that point; a floor button shows how many things must stand on it and a line to its
// door; a stop area is hatched.
#include <string>
#include <vector>

#include "devtools/Plan/PlanRules.h"
#include "engine/core/GameObject.h"
#include "game/Game/Environment/Areas/Interactive/DoorArea.h"
#include "game/Game/Environment/Areas/Interactive/ThrowAreaWithPoint.h"
#include "game/Game/Environment/Areas/ShipmentArea.h"
#include "game/Game/Environment/Areas/StopArea.h"
#include "game/Game/Environment/Areas/ThrowAreaWithDirection.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using namespace Tools::Plan;

constexpr Color kShipment{1.0f, 0.82f, 0.29f, 1};
constexpr Color kThrowDirection{0.25f, 0.55f, 1.0f, 1};
constexpr Color kThrowPoint{0.66f, 0.36f, 0.93f, 1};
constexpr Color kDoorButton{0.2f, 0.8f, 0.35f, 1};
constexpr Color kStop{0.95f, 0.3f, 0.3f, 1};
constexpr Color kWhite{1, 1, 1, 1};

Color SeeThrough(Color c) {
    c.a = 0.45f;
    return c;
}

// The area's footprint: the ground bounds of the colliders on its own object. Returns its
// centre.
Vector2 DrawFootprint(const engine::Component& area, const Color& colour, PlanPainter& plan) {
    const Vector2 at = PlanPainter::Ground(area.transform().position());
    Vector2 min = at - Vector2(0.5f), max = at + Vector2(0.5f);
    PlanPainter::ColliderBounds(area.gameObject(), /*withTriggers=*/true, min, max);
    const std::vector<Vector2> box{min, {max.x, min.y}, max, {min.x, max.y}};
    plan.Fill(box, SeeThrough(colour));
    plan.Outline(box, 3, colour);
    return (min + max) * 0.5f;
}

const PlanRule<Game::Environment::Areas::ShipmentArea> kShipmentAreas(
    PlanLayer::Areas, [](const Game::Environment::Areas::ShipmentArea& area, PlanPainter& plan) {
        DrawFootprint(area, kShipment, plan);
        plan.Legend("shipment area", kShipment);
    });

const PlanRule<Game::Environment::Areas::ThrowAreaWithDirection> kThrowAreasWithDirection(
    PlanLayer::Areas, [](const Game::Environment::Areas::ThrowAreaWithDirection& area, PlanPainter& plan) {
        const Vector2 centre = DrawFootprint(area, kThrowDirection, plan);
        if (const engine::Transform* direction = area.throwDirection.Get()) {
            Vector2 way = PlanPainter::Ground(direction->rotation() * Vector3(0, 0, 1));
            if (glm::length(way) > 1e-4f) plan.Arrow(centre, centre + glm::normalize(way) * 1.5f, 4, kWhite);
        }
        plan.Legend("throw area, arrow = the way it throws", kThrowDirection);
    });

const PlanRule<Game::Environment::Areas::Interactive::ThrowAreaWithPoint> kThrowAreasWithPoint(
    PlanLayer::Areas,
    [](const Game::Environment::Areas::Interactive::ThrowAreaWithPoint& area, PlanPainter& plan) {
        const Vector2 centre = DrawFootprint(area, kThrowPoint, plan);
        if (const engine::Transform* point = area.throwPoint.Get()) {
            const Vector2 target = PlanPainter::Ground(point->position());
            plan.Arrow(centre, target, 3, kThrowPoint);
            plan.Ring(target, 0.25f, 3, kThrowPoint);
        }
        plan.Legend("throw area aimed at a point (ringed)", kThrowPoint);
    });

const PlanRule<Game::Environment::Areas::Interactive::DoorArea> kDoorAreas(
    PlanLayer::Areas, [](const Game::Environment::Areas::Interactive::DoorArea& area, PlanPainter& plan) {
        const Vector2 centre = DrawFootprint(area, kDoorButton, plan);
        if (const auto* door = area.door.Get())
            plan.Line(centre, PlanPainter::Ground(door->transform().position()), 2, kDoorButton);
        plan.Label(centre, "x" + std::to_string(area.objectsToOpenDoor), 18, kWhite);
        plan.Legend("floor button: exactly xN things on it open its door", kDoorButton);
    });

const PlanRule<Game::Environment::Areas::StopArea> kStopAreas(
    PlanLayer::Areas, [](const Game::Environment::Areas::StopArea& area, PlanPainter& plan) {
        const Vector2 centre = DrawFootprint(area, kStop, plan);
        Vector2 min = centre - Vector2(0.5f), max = centre + Vector2(0.5f);
        PlanPainter::ColliderBounds(area.gameObject(), /*withTriggers=*/true, min, max);
        // Hatched, so a button under it still shows: diagonals from the bottom and right
        // edges to the left and top ones.
        const float w = max.x - min.x, h = max.y - min.y;
        auto along = [&](float d, bool rightFirst) {
            if (rightFirst) return d <= w ? Vector2(min.x + d, min.y) : Vector2(max.x, min.y + d - w);
            return d <= h ? Vector2(min.x, min.y + d) : Vector2(min.x + d - h, max.y);
        };
        for (int k = 1; k < 8; ++k) {
            const float d = (w + h) * static_cast<float>(k) / 8;
            plan.Line(along(d, true), along(d, false), 2, kStop);
        }
        plan.Legend("stop area: a hero left here stays put", kStop);
    });

}  // namespace
