#pragma once
// Plan rules: how each kind of level object appears on a level's plan (--plan). Each kind
// gets one declaration in devtools/Plan/Rules/, beside the rules of its feature's other
// kinds (the gameplay code does not know the plan exists; docs/adding-a-kind.md):
//
//   #include "devtools/Plan/PlanRules.h"
//
//   namespace {
//   const Tools::Plan::PlanRule<ShipmentArea> kShipmentOnPlan(
//       Tools::Plan::PlanLayer::Areas, [](const ShipmentArea& area, Tools::Plan::PlanPainter& plan) {
//           plan.Disc(plan.Ground(area.transform().position()), area.radius, kShipmentYellow);
//           plan.Legend("shipment area", kShipmentYellow, Tools::Plan::LegendMark::Disc);
//       });
//   }  // namespace
//
// A rule matches its type and every class derived from it. Layers are drawn in order;
// within a layer, objects in hierarchy order.
#include <functional>
#include <memory>
#include <vector>

#include "devtools/Plan/PlanPainter.h"
#include "engine/core/Component.h"

namespace Tools::Plan {

enum class PlanLayer {
    Ground,      // floors, ramps
    Navigation,  // the walkable surface
    Walls,
    Areas,    // areas and markers on the ground
    Objects,  // what heroes carry, holds, power-ups
    Marks,    // over the objects: what their modifiers do, what unlocks what
    Heroes,
};

struct PlanRuleEntry {
    PlanLayer layer;
    std::function<bool(const engine::Component&)> matches;
    std::function<void(const engine::Component&, PlanPainter&)> draw;
};

class PlanRules {
public:
    static std::vector<PlanRuleEntry>& All();
};

template <class T>
class PlanRule {
public:
    PlanRule(PlanLayer layer, std::function<void(const T&, PlanPainter&)> draw) {
        PlanRules::All().push_back(
            {layer, [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
             [draw = std::move(draw)](const engine::Component& c, PlanPainter& painter) {
                 draw(*dynamic_cast<const T*>(&c), painter);
             }});
    }
};

}  // namespace Tools::Plan
