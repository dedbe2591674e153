#pragma once
#include "engine/core/Component.h"

namespace Game::Environment::Areas {

// A trigger volume of the level. The area only keeps its own data; what happens when
// something enters is written on the entering side, as an area interaction.
class InteractiveArea : public engine::Component {};

}  // namespace Game::Environment::Areas
