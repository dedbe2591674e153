#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Game/InteractiveObjects/Outline/OutlineComponent.h"

namespace Game::InteractiveObjects::Outline {

// Says through the outline whether the object is idle, about to be taken or held.
class BaseOutline : public engine::Component {
public:
    engine::Ref<OutlineComponent> outlineComponent;
    engine::Color ready{1, 1, 1, 1};     // while a capture is under way
    engine::Color captured{1, 1, 1, 1};  // while held
    float value = 0.15f;                 // outline width, world units

    virtual void Default() = 0;
    virtual void ReadyToCapture() = 0;
    virtual void Captured() = 0;

    void Start() override { Default(); }

protected:
    void Show(const engine::Color& color);
};

}  // namespace Game::InteractiveObjects::Outline
