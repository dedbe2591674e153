#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/Characters/HeroAnimator.h"
#include "game/Game/Characters/HeroMovement.h"
#include "game/Game/Characters/ObjectCapture.h"

namespace Game::Characters {

// Feeds the hero's animator from its movement speed and capture events.
class HeroAnimatorMediator : public engine::Component {
public:
    static constexpr float kMovingSpeed = 0.15f;  // units per second; faster counts as moving
    static constexpr float kFullSpeed = 7.5f;     // units per second at "Speed" 1

    engine::Ref<HeroAnimator> animator;
    engine::Ref<HeroMovement> movement;
    engine::Ref<ObjectCapture> capture;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetIsMoving(bool value);
    void OnCaptureChange(HeroRoot* hero, InteractiveObjects::Hold::BaseHold* hold);

    bool _isMoving = false;
    engine::Ref<ObjectCapture> _subscribedCapture;
};

}  // namespace Game::Characters
