/*
 * Reports an object flagged as necessary to the level's list when it starts; Construct must have
 * run before Start, or nothing is added.
 */
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"

#include "game/Game/InteractiveObjects/Services/NecessaryLevelObjects.h"

namespace Game::InteractiveObjects {

void InteractiveObjectRoot::Start() {
    if (isNecessaryObject && _necessaryObjects) _necessaryObjects->Add(this);
}

}  // namespace Game::InteractiveObjects
