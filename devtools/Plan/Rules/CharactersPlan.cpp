// How hero start points appear on a level's plan: a disc in the hero's colour with its
// place in the team, a tick for where it faces, a ring for the hero selected at the start
// and a dashed ring for a hero waiting to be recruited.
#include <string>

#include "devtools/Plan/PlanRules.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using namespace Tools::Plan;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShadow{0, 0, 0, 0.55f};
constexpr Color kSelected{1.0f, 0.84f, 0.25f, 1};
constexpr Color kNoColour{0.8f, 0.8f, 0.8f, 1};

// A hero wears its colour on its torso.
Color HeroColour(const Game::Characters::HeroRoot& hero) {
    for (auto* renderer : hero.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        if (renderer->gameObject().name() == "Torso" && renderer->material) return renderer->materialColor();
    return kNoColour;
}

float HeroRadius(const Game::Characters::HeroRoot& hero) {
    if (auto* capsule = hero.gameObject().GetComponent<engine::CapsuleCollider>()) return capsule->radius();
    return 0.35f;
}

const PlanRule<Game::Characters::HeroRoot> kHeroStarts(
    PlanLayer::Heroes, [](const Game::Characters::HeroRoot& hero, PlanPainter& plan) {
        const Vector2 at = PlanPainter::Ground(hero.transform().position());
        const Vector2 facing = PlanPainter::Ground(hero.transform().rotation() * Vector3(0, 0, 1));
        const float radius = HeroRadius(hero);
        const Color colour = HeroColour(hero);
        const bool waiting = !hero.addToLevelHeroList;
        const auto* selector = hero.Selector();
        const bool selected = selector && selector->selected && !waiting;

        plan.Line(at, at + facing * (radius + 0.3f), 4, kWhite);
        plan.Disc(at, radius, colour);
        if (waiting) {
            plan.Ring(at, radius + 0.08f, 2.5f, kWhite, 5);
            plan.Label(at - facing * (radius + 0.45f), "waits", 13, kWhite);  // behind it, clear of the tick
            plan.Legend("hero waiting to be recruited (dashed)", kWhite, LegendMark::Ring);
            return;
        }
        const std::string number = std::to_string(plan.NextNumber("hero"));
        plan.Ring(at, radius, 2, kWhite);
        if (selected) {
            plan.Ring(at, radius + 0.14f, 3.5f, kSelected);
            plan.Legend("hero selected at the start", kSelected, LegendMark::Ring);
        }
        const float size = radius * plan.pixelsPerMetre() * 1.1f;
        plan.Label(at + Vector2(1, -1) / plan.pixelsPerMetre(), number, size, kShadow);
        plan.Label(at, number, size, kWhite);
        plan.Legend("hero start: number = place in the team, tick = facing", colour, LegendMark::Disc);
    });

}  // namespace
