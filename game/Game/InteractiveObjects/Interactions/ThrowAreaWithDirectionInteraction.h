#pragma once
#include "engine/core/Ref.h"
#include "game/Game/Environment/Areas/ThrowAreaWithDirection.h"
#include "game/Game/InteractiveObjects/Interactions/AreaInteraction.h"

namespace Game::InteractiveObjects::Hold {
class HoldManager;
}

namespace Game::InteractiveObjects::Interactions {

// A carried object entering a launch pad is thrown from one of its holders; a free one
// stays where it rolled.
class ThrowAreaWithDirectionInteraction : public AreaInteraction<Environment::Areas::ThrowAreaWithDirection> {
public:
    engine::Ref<Hold::HoldManager> holdManager;

protected:
    void EnterArea(Environment::Areas::ThrowAreaWithDirection* area) override;
    void ExitArea(Environment::Areas::ThrowAreaWithDirection*) override {}
};

}  // namespace Game::InteractiveObjects::Interactions
