#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/Common/PhysicComponent.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/Throw/IThrowable.h"

namespace Game::InteractiveObjects::Throw {

// Throws a held object: every holder lets go, then the body gets one step of force that
// changes its velocity by the throw direction whatever its mass.
class SimpleObjectThrow : public engine::Component, public IThrowable {
public:
    engine::Ref<Hold::HoldManager> holdManager;
    engine::Ref<Common::PhysicComponent> physic;

    bool CanThrow() override;
    void Throw(const engine::Vector3& throwDirection) override;
};

}  // namespace Game::InteractiveObjects::Throw
