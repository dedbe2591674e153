#pragma once
#include <string>

#include "engine/core/Transform.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"

namespace Game::InteractiveObjects::Hold {

// Heavy and group objects place the hero, so each of their holds must say where the hero
// stands: a HoldPointWithPlacement with its placement point.

// The spot a hero holding this hold stands on, or null when the hold does not give one.
engine::Transform* PlacementOf(const BaseHold& hold);
// What is wrong with the object's holds for an object that places its hero, or "".
std::string PlacementHoldsProblem(const HoldManager* manager);
// At run time: every hold without a spot logs one error and can no longer be taken (its
// triggers are switched off, which switching the holds back on does not undo).
void DisableHoldsWithoutPlacement(HoldManager& manager, const char* kind);

}  // namespace Game::InteractiveObjects::Hold
