#pragma once
#include "game/Game/Environment/Areas/InteractiveArea.h"

namespace Game::Environment::Areas {

// A post for a hero: one standing in it stays put while the player controls another.
// Heroes do the work (their stop-area interaction); the area only marks the place.
class StopArea : public InteractiveArea {};

}  // namespace Game::Environment::Areas
