#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Game/Common/PhysicComponent.h"
#include "game/Game/Common/Root.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Game::InteractiveObjects {

namespace Hold {
class HoldManager;
}
namespace Services {
class NecessaryLevelObjects;
}

// The object as a whole: its body, its holds' manager, and whether the level needs it
// delivered.
class InteractiveObjectRoot : public Common::Root, public Infrastructure::LateInjection::ILateInjectable {
public:
    bool isNecessaryObject = false;  // must reach a shipment area to win the level
    engine::Ref<Common::PhysicComponent> physic;
    engine::Ref<Hold::HoldManager> holdManager;

    void Construct(Services::NecessaryLevelObjects& necessaryObjects) {
        _necessaryObjects = &necessaryObjects;
    }
    engine::GameObject& InjectReference() override { return gameObject(); }

    bool IsNecessaryObject() const { return isNecessaryObject; }
    Common::PhysicComponent* Physic() const { return physic.Get(); }
    Hold::HoldManager* HoldManager() const { return holdManager.Get(); }

    void Start() override;

private:
    Services::NecessaryLevelObjects* _necessaryObjects = nullptr;
};

}  // namespace Game::InteractiveObjects
