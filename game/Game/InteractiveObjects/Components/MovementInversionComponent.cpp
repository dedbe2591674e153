/*
 * Turns a hero's inverted movement on when the modifier is applied and off when it is undone,
 * skipping a hero without a movement component.
 */
#include "game/Game/InteractiveObjects/Components/MovementInversionComponent.h"

#include "game/Game/Characters/HeroMovement.h"
#include "game/Game/Characters/HeroRoot.h"

namespace Game::InteractiveObjects::Components {

void MovementInversionComponent::Apply(Characters::HeroRoot& hero) {
    if (Characters::HeroMovement* movement = hero.Movement()) movement->InverseMove(true);
}

// Passes plain false; no earlier state is remembered.
void MovementInversionComponent::Undo(Characters::HeroRoot& hero) {
    if (Characters::HeroMovement* movement = hero.Movement()) movement->InverseMove(false);
}

}  // namespace Game::InteractiveObjects::Components
