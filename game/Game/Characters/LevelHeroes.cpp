/*
 * Asks the registered heroes' selectors for the selected one, passing over a null hero or one
 * without a selector.
 */
#include "game/Game/Characters/LevelHeroes.h"

#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"

namespace Game::Characters {

HeroRoot* LevelHeroes::SelectedHero() const {
    return Get([](HeroRoot* hero) { return hero && hero->Selector() && hero->Selector()->Selected(); });
}

}  // namespace Game::Characters
