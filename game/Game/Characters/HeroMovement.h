#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Game/Characters/Movement/HeroAIMove.h"
#include "game/Game/Characters/Movement/HeroManualMove.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Game::Characters {

class HeroRoot;
class HeroSwitchService;
class LevelHeroes;

// Enables exactly one of the hero's two ways of moving: the joystick for the selected
// hero, following for the others; re-decides on every hero switch.
class HeroMovement : public engine::Component, public Infrastructure::LateInjection::ILateInjectable {
public:
    engine::Ref<HeroRoot> root;
    engine::Ref<Movement::HeroManualMove> manualMove;
    engine::Ref<Movement::HeroAIMove> aiMove;

    engine::Event<engine::OwnedBy<HeroMovement>> OnStartMove;
    engine::Event<engine::OwnedBy<HeroMovement>> OnEndMove;

    void Construct(HeroSwitchService& switchService, LevelHeroes& heroes) {
        _switch = &switchService;
        _heroes = &heroes;
    }
    engine::GameObject& InjectReference() override { return gameObject(); }

    float Speed() const { return _currentMove ? _currentMove->Speed() : 0.0f; }
    Movement::BaseMove* CurrentMove() const { return _currentMove.Get(); }

    // false switches both strategies off; true switches the current one back on.
    void Enable(bool state);
    void SetMoveAbility(bool state);
    void InverseMove(bool state);

    void Start() override;
    void OnDestroy() override;

private:
    void RefreshMoveType(HeroRoot* selected);
    void UpdateAITarget(HeroRoot* selected);
    void SetMoveType(Movement::BaseMove& move);
    void OnStrategyStartMove() { OnStartMove.Invoke(); }
    void OnStrategyEndMove() { OnEndMove.Invoke(); }

    HeroSwitchService* _switch = nullptr;
    LevelHeroes* _heroes = nullptr;
    engine::Ref<Movement::BaseMove> _currentMove;
    bool _movementEnable = true;
    bool _started = false;
};

}  // namespace Game::Characters
