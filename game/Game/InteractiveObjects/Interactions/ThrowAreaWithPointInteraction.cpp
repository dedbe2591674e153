/*
 * Turns entry into an aimed area into a throw by one randomly chosen holder, with the direction
 * computed from the object's position at that moment.
 */
#include "game/Game/InteractiveObjects/Interactions/ThrowAreaWithPointInteraction.h"

#include "engine/core/GameObject.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/ObjectThrow.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"

namespace Game::InteractiveObjects::Interactions {

void ThrowAreaWithPointInteraction::EnterArea(Environment::Areas::Interactive::ThrowAreaWithPoint* area) {
    // The root is checked here because its transform is dereferenced below, when the direction is
    // asked for.
    if (!area->CanThrow() || !root) return;
    // Nobody holding the object leaves it where it rolled.
    Characters::HeroRoot* owner = holdManager ? holdManager->GetRandomOwner() : nullptr;
    if (!owner) return;
    if (Characters::ObjectThrow* thrower = owner->Throw())
        thrower->ThrowObject(area->GetThrowDirection(root->transform()));
}

}  // namespace Game::InteractiveObjects::Interactions
