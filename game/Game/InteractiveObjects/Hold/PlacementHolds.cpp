/*
 * Decides whether a hold tells its hero where to stand, and applies that one test in two ways: as
 * text for asset checks and as a run-time switch-off. Problem builds on PlacementOf, so a hold
 * passes exactly when PlacementOf finds a spot.
 */
#include "game/Game/InteractiveObjects/Hold/PlacementHolds.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/Game/InteractiveObjects/Hold/HoldPointWithPlacement.h"

namespace Game::InteractiveObjects::Hold {

namespace {

std::string Problem(const BaseHold& hold) {
    const auto* withPlacement = dynamic_cast<const HoldPointWithPlacement*>(&hold);
    const std::string name = "hold '" + hold.gameObject().name() + "'";
    if (!withPlacement)
        return name + " is a " + hold.TypeName() +
               ", not a HoldPointWithPlacement: a hero taking it has no place to stand";
    // Covers both an unset placement reference and a placement whose Point is null.
    if (!PlacementOf(hold)) return name + " has no placement point: a hero taking it has no place to stand";
    return "";
}

}  // namespace

engine::Transform* PlacementOf(const BaseHold& hold) {
    const auto* withPlacement = dynamic_cast<const HoldPointWithPlacement*>(&hold);
    const PlacementPoint* placement = withPlacement ? withPlacement->PlacementPoint() : nullptr;
    // Classes derived from HoldPointWithPlacement pass the cast too; a plain HoldPoint gives null.
    return placement ? placement->Point() : nullptr;
}

std::string PlacementHoldsProblem(const HoldManager* manager) {
    if (!manager) return "";
    std::string problems;
    for (const engine::Ref<BaseHold>& hold : manager->holdable) {
        if (!hold) continue;
        const std::string problem = Problem(*hold);
        if (problem.empty()) continue;
        // The separator goes in only before the second and later problems, so two bad holds read
        // "first; second".
        problems += (problems.empty() ? "" : "; ") + problem;
    }
    return problems;
}

void DisableHoldsWithoutPlacement(HoldManager& manager, const char* kind) {
    for (const engine::Ref<BaseHold>& hold : manager.holdable) {
        if (!hold) continue;
        const std::string problem = Problem(*hold);
        if (problem.empty()) continue;
        engine::Log::Error("{} '{}': {}; it cannot be taken", kind, manager.gameObject().name(), problem);
        // The colliders are disabled and not the hold's object, because EnableHold(true) after a
        // release would switch that object on again.
        std::vector<engine::Collider*> colliders;
        hold->gameObject().GetComponents(colliders);
        for (engine::Collider* collider : colliders) collider->SetEnabled(false);
    }
}

}  // namespace Game::InteractiveObjects::Hold
