/*
 * Keeps the owning hero behind a Ref; a null hero makes Holding() false again.
 */
#include "game/Game/InteractiveObjects/Hold/BaseHold.h"

#include "game/Game/Characters/HeroRoot.h"

namespace Game::InteractiveObjects::Hold {

void BaseHold::SetOwner(Characters::HeroRoot* hero) {
    _owner = engine::Ref<Characters::HeroRoot>(hero);
}

}  // namespace Game::InteractiveObjects::Hold
