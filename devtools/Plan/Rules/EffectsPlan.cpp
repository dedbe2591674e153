// How level effects appear on a level's plan: the geyser as a blue ring tied to the object
// whose taking makes it spout, the fireworks as a gold dot, a lantern as an amber dot in the
// thin ring a hero lights it from.
#include "devtools/Plan/PlanRules.h"
#include "engine/core/GameObject.h"
#include "game/Game/Environment/FX/Lantern.h"
#include "game/Game/Environment/FX/WaterGeyserFX.h"
#include "game/Game/Environment/FX/WinFX.h"

namespace {

using namespace Tools::Plan;

constexpr engine::Color kWater{0.29f, 0.56f, 0.85f, 1};
constexpr engine::Color kFireworksGold{1.0f, 0.78f, 0.34f, 1};
constexpr engine::Color kLanternAmber{1.0f, 0.69f, 0.13f, 1};

const PlanRule<Game::Environment::FX::WaterGeyserFX> kGeysers(
    PlanLayer::Areas, [](const Game::Environment::FX::WaterGeyserFX& geyser, PlanPainter& plan) {
        const engine::Vector2 at = PlanPainter::Ground(geyser.transform().position());
        plan.Ring(at, 0.35f, 3, kWater);
        if (const auto* root = geyser.root.Get())
            plan.Line(at, PlanPainter::Ground(root->transform().position()), 1, kWater);
        plan.Legend("geyser: spouts when its object (joined) is taken", kWater, LegendMark::Ring);
    });

const PlanRule<Game::Environment::FX::WinFX> kFireworksOnPlan(
    PlanLayer::Areas, [](const Game::Environment::FX::WinFX& fireworks, PlanPainter& plan) {
        plan.Disc(PlanPainter::Ground(fireworks.transform().position()), 0.15f, kFireworksGold);
        plan.Legend("victory fireworks (overhead)", kFireworksGold, LegendMark::Disc);
    });

const PlanRule<Game::Environment::FX::Lantern> kLanterns(
    PlanLayer::Areas, [](const Game::Environment::FX::Lantern& lantern, PlanPainter& plan) {
        const engine::Vector2 at = PlanPainter::Ground(lantern.transform().position());
        plan.Disc(at, 0.15f, kLanternAmber);
        plan.Ring(at, lantern.radius, 1, kLanternAmber);
        plan.Legend("lantern: lights while a hero is in its ring", kLanternAmber, LegendMark::Ring);
    });

}  // namespace
