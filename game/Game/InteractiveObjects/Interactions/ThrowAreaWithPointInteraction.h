#pragma once
#include "engine/core/Ref.h"
#include "game/Game/Environment/Areas/Interactive/ThrowAreaWithPoint.h"
#include "game/Game/InteractiveObjects/Interactions/AreaInteraction.h"

namespace Game::InteractiveObjects {
class InteractiveObjectRoot;
namespace Hold {
class HoldManager;
}
}  // namespace Game::InteractiveObjects

namespace Game::InteractiveObjects::Interactions {

// A carried object entering an aimed catapult is thrown from one of its holders towards
// the area's marker; a free one stays where it rolled.
class ThrowAreaWithPointInteraction
    : public AreaInteraction<Environment::Areas::Interactive::ThrowAreaWithPoint> {
public:
    engine::Ref<InteractiveObjectRoot> root;
    engine::Ref<Hold::HoldManager> holdManager;

protected:
    void EnterArea(Environment::Areas::Interactive::ThrowAreaWithPoint* area) override;
    void ExitArea(Environment::Areas::Interactive::ThrowAreaWithPoint*) override {}
};

}  // namespace Game::InteractiveObjects::Interactions
