// How decorations appear on a level's plan: a small grey dot; they have no collider, so
// nobody bumps into them.
#include "devtools/Plan/PlanRules.h"
#include "engine/core/GameObject.h"
#include "game/Game/Component/Animation/_3D/EndlessBounceAnimation.h"
#include "game/Game/Component/Animation/_3D/EndlessRotationAnimation.h"

namespace {

using namespace Tools::Plan;

constexpr engine::Color kDecoration{0.55f, 0.56f, 0.6f, 1};

void DrawDecoration(const engine::Component& decoration, PlanPainter& plan) {
    plan.Disc(PlanPainter::Ground(decoration.transform().position()), 0.12f, kDecoration);
    plan.Legend("decoration (no collider)", kDecoration, LegendMark::Disc);
}

const PlanRule<Game::Component::Animation::_3D::EndlessBounceAnimation> kPulsing(PlanLayer::Objects,
                                                                                 DrawDecoration);
const PlanRule<Game::Component::Animation::_3D::EndlessRotationAnimation> kSpinning(PlanLayer::Objects,
                                                                                    DrawDecoration);

}  // namespace
