/*
 * Registers a hero that enters the trigger and lets it move; one already registered is skipped, so
 * entering again changes nothing.
 */
#include "game/Game/Characters/NotActiveCharacterInteraction.h"

#include "game/Game/Characters/HeroMovement.h"
#include "game/Game/Characters/LevelHeroes.h"

namespace Game::Characters {

void NotActiveCharacterInteraction::OnObjectEnter(HeroRoot* hero) {
    if (!_heroes || _heroes->Contains(hero)) return;
    _heroes->Add(hero);
    if (HeroMovement* movement = hero->Movement()) movement->SetMoveAbility(true);
}

}  // namespace Game::Characters
