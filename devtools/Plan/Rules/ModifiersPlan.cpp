// How object modifiers appear on a level's plan: a key object joined by orange lines to
// the objects it unlocks (each marked with an orange dot), a dashed ring round an object
// that slows its holder, a pink arrow back across an object whose holder walks backwards.
#include "devtools/Plan/PlanRules.h"
#include "engine/core/GameObject.h"
#include "game/Game/InteractiveObjects/Components/MovementInversionComponent.h"
#include "game/Game/InteractiveObjects/Components/RefHoldsBlockComponent.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Game/InteractiveObjects/Modifiers/SpeedModifier.h"

namespace {

using engine::Color;
using engine::Vector2;
using namespace Tools::Plan;

constexpr Color kKey{1.0f, 0.55f, 0.1f, 1};
constexpr Color kSlow{0.29f, 0.25f, 0.45f, 1};
constexpr Color kInverse{0.88f, 0.27f, 0.48f, 1};

struct Footprint {
    Vector2 centre;
    float radius;  // half the diagonal of the object's solid colliders seen from above
};

Footprint FootprintOf(const engine::Component& onObject) {
    const Vector2 at = PlanPainter::Ground(onObject.transform().position());
    Vector2 min = at - Vector2(0.25f), max = at + Vector2(0.25f);
    PlanPainter::ColliderBounds(onObject.gameObject(), /*withTriggers=*/false, min, max);
    return {(min + max) * 0.5f, glm::length(max - min) * 0.5f};
}

const PlanRule<Game::InteractiveObjects::Components::RefHoldsBlockComponent> kKeys(
    PlanLayer::Marks,
    [](const Game::InteractiveObjects::Components::RefHoldsBlockComponent& key, PlanPainter& plan) {
        const Footprint own = FootprintOf(key);
        for (const auto& object : key.blockObjects) {
            if (!object) continue;
            const Vector2 locked = FootprintOf(*object).centre;
            plan.Line(own.centre, locked, 3, kKey);
            plan.Disc(locked, 0.1f, kKey);
        }
        plan.Ring(own.centre, own.radius + 0.05f, 4, kKey);
        plan.Legend("key: taking it unlocks the objects it is joined to", kKey, LegendMark::Line);
    });

const PlanRule<Game::InteractiveObjects::Modifiers::SpeedModifier> kSlowing(
    PlanLayer::Marks, [](const Game::InteractiveObjects::Modifiers::SpeedModifier& slow, PlanPainter& plan) {
        const Footprint own = FootprintOf(slow);
        plan.Ring(own.centre, own.radius + 0.08f, 3, kSlow, /*dash=*/6);
        plan.Legend("slows whoever holds it (dashed ring)", kSlow, LegendMark::Ring);
    });

const PlanRule<Game::InteractiveObjects::Components::MovementInversionComponent> kInversion(
    PlanLayer::Marks,
    [](const Game::InteractiveObjects::Components::MovementInversionComponent& inverse, PlanPainter& plan) {
        const Footprint own = FootprintOf(inverse);
        const engine::Vector3 forward = inverse.transform().rotation() * engine::Vector3(0, 0, 1);
        Vector2 way = PlanPainter::Ground(forward);
        way = glm::length(way) > 1e-4f ? glm::normalize(way) : Vector2(0, 1);
        plan.Arrow(own.centre + way * own.radius, own.centre - way * own.radius, 3, kInverse);
        plan.Legend("its holder walks backwards (pink arrow)", kInverse, LegendMark::Line);
    });

}  // namespace
