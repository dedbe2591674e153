#pragma once
#include "engine/di/Register.h"
#include "game/Tools/CustomList.h"

namespace Game::Characters {

class HeroRoot;

// The heroes taking part in the level, in the order they registered.
class LevelHeroes : public Tools::CustomList<HeroRoot> {
public:
    // The first registered hero whose selector reports selected; null when none does.
    HeroRoot* SelectedHero() const;
};
DI_REGISTER(LevelHeroes);

}  // namespace Game::Characters
