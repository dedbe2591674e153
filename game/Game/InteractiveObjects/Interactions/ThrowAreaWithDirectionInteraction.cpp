/*
 * Turns entry into a launch area into a throw by one randomly chosen holder, in the direction the
 * area gives.
 */
#include "game/Game/InteractiveObjects/Interactions/ThrowAreaWithDirectionInteraction.h"

#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/ObjectThrow.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"

namespace Game::InteractiveObjects::Interactions {

void ThrowAreaWithDirectionInteraction::EnterArea(Environment::Areas::ThrowAreaWithDirection* area) {
    // The area's own refusal comes first, so no owner is picked for a throw that cannot happen.
    if (!area->CanThrow()) return;
    // Nobody holding the object leaves it where it rolled.
    Characters::HeroRoot* owner = holdManager ? holdManager->GetRandomOwner() : nullptr;
    if (!owner) return;
    if (Characters::ObjectThrow* thrower = owner->Throw()) thrower->ThrowObject(area->ThrowDirection());
}

}  // namespace Game::InteractiveObjects::Interactions
