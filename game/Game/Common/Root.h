#pragma once
#include "engine/core/Component.h"

namespace Game::Common {

// Marks the root component of an aggregate (a hero or an interactive object), so that an
// operation can take either.
class Root : public engine::Component {};

}  // namespace Game::Common
