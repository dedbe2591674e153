#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/Common/PhysicComponent.h"
#include "game/Game/InteractiveObjects/Hold/HoldManager.h"
#include "game/Game/InteractiveObjects/Throw/IThrowable.h"

namespace Game::InteractiveObjects::Throw {

// Throws an object that may have several holders or rest frozen: every holder lets go,
// the body is freed and flies on the "IgnoreHero" layer until it is stabilised again.
class MultipleHoldObjectThrow : public engine::Component, public IThrowable {
public:
    engine::Ref<Hold::HoldManager> holdManager;
    engine::Ref<Common::PhysicComponent> physic;

    bool CanThrow() override;
    void Throw(const engine::Vector3& throwDirection) override;

    void Start() override;

private:
    int _ignoreHeroLayer = -1;
};

}  // namespace Game::InteractiveObjects::Throw
