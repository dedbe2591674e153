// How object markers appear on a level's plan: a dashed ring around the object, how close
// the selected hero must come for the marker to show.
#include "devtools/Plan/PlanRules.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/Game/InteractiveObjects/View/PointerLogic/PointingTarget.h"

namespace {

using namespace Tools::Plan;

constexpr engine::Color kReach{0.88f, 0.48f, 0.12f, 1};

const PlanRule<Game::InteractiveObjects::View::PointerLogic::PointingTarget> kMarkers(
    PlanLayer::Objects,
    [](const Game::InteractiveObjects::View::PointerLogic::PointingTarget& target, PlanPainter& plan) {
        const Game::Common::TriggerObserver* sensor = target.observerForHero.Get();
        const auto* sphere = sensor ? sensor->gameObject().GetComponent<engine::SphereCollider>() : nullptr;
        if (!sphere) return;
        const engine::Vector3 scale = sensor->transform().lossyScale();
        const float radius = sphere->radius() * std::max(std::abs(scale.x), std::abs(scale.z));
        plan.Ring(PlanPainter::Ground(sensor->transform().position()), radius, 2, kReach, 0.25f);
        plan.Legend("marker shows to the selected hero inside (dashed)", kReach, LegendMark::Ring);
    });

}  // namespace
