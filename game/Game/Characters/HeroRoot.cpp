/*
 * Adds the hero to the level's registry on Start, unless addToLevelHeroList is false.
 */
#include "game/Game/Characters/HeroRoot.h"

#include "game/Game/Characters/HeroSelector.h"
#include "game/Game/Characters/LevelHeroes.h"

namespace Game::Characters {

void HeroRoot::Start() {
    if (addToLevelHeroList && _heroes) _heroes->Add(this);
}

}  // namespace Game::Characters
