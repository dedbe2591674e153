#pragma once
#include "engine/core/Ref.h"
#include "game/Game/Common/Root.h"
#include "game/Game/Environment/Areas/Interactive/DoorArea.h"
#include "game/Game/InteractiveObjects/Interactions/AreaInteraction.h"

namespace Game::InteractiveObjects::Interactions {

// Weighs a floor button: its carrier, a hero or an object, counts once on every button
// it stands on.
class DoorAreaInteraction : public AreaInteraction<Environment::Areas::Interactive::DoorArea> {
public:
    engine::Ref<Common::Root> root;

protected:
    void EnterArea(Environment::Areas::Interactive::DoorArea* area) override { area->AddObject(root.Get()); }
    void ExitArea(Environment::Areas::Interactive::DoorArea* area) override {
        area->RemoveObject(root.Get());
    }
};

}  // namespace Game::InteractiveObjects::Interactions
