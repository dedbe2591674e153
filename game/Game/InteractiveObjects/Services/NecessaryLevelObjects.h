#pragma once
#include "engine/di/Register.h"
#include "game/Tools/CustomList.h"

namespace Game::InteractiveObjects {
class InteractiveObjectRoot;
}

namespace Game::InteractiveObjects::Services {

// The objects this level needs delivered, in the order they registered. Every necessary
// object adds itself when it starts; nothing removes them.
class NecessaryLevelObjects : public Tools::CustomList<InteractiveObjectRoot> {};
DI_REGISTER(NecessaryLevelObjects);

}  // namespace Game::InteractiveObjects::Services
