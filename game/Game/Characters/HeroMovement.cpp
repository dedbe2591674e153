/*
 * Chooses between the hero's joystick and following strategies and relays the start and end events
 * of both. Start subscribes to hero switches and settles the first strategy; each later switch
 * runs the choice again and points the follower at the newly selected hero. Only the strategy in
 * _currentMove is switched on, and only while _movementEnable holds.
 */
#include "game/Game/Characters/HeroMovement.h"

#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"
#include "game/Game/Characters/HeroSwitchService.h"
#include "game/Game/Characters/LevelHeroes.h"

namespace Game::Characters {

void HeroMovement::Enable(bool state) {
    if (state) {
        // Before Start has chosen a strategy there is nothing to switch on; the flag below is
        // kept, and SetMoveType applies it later.
        if (_currentMove) _currentMove->Enable(true);
    } else {
        if (manualMove) manualMove->Enable(false);
        if (aiMove) aiMove->Enable(false);
    }
    _movementEnable = state;
}

void HeroMovement::SetMoveAbility(bool state) {
    if (manualMove) manualMove->CanMove = state;
    if (aiMove) aiMove->CanMove = state;
}

void HeroMovement::InverseMove(bool state) {
    if (manualMove) manualMove->InverseRotation = state;
    if (aiMove) aiMove->InverseRotation = state;
}

void HeroMovement::Start() {
    if (_switch) {
        // The move type must be settled before the follow target changes.
        _switch->OnHeroSwitch.Subscribe(this, &HeroMovement::RefreshMoveType);
        _switch->OnHeroSwitch.Subscribe(this, &HeroMovement::UpdateAITarget);
    }
    if (_heroes && _heroes->Contains(root.Get()))
        UpdateAITarget(_heroes->SelectedHero());
    else
        SetMoveAbility(false);  // waits outside the registry until recruited
    // The casts give both pointers one type, which the braced list needs.
    for (Movement::BaseMove* move : {static_cast<Movement::BaseMove*>(manualMove.Get()),
                                     static_cast<Movement::BaseMove*>(aiMove.Get())}) {
        if (!move) continue;
        move->OnStartMove.Subscribe(this, &HeroMovement::OnStrategyStartMove);
        move->OnEndMove.Subscribe(this, &HeroMovement::OnStrategyEndMove);
    }
    // OnDestroy checks this flag, so a component that never started does not try to unsubscribe.
    _started = true;
    RefreshMoveType(root.Get());
}

void HeroMovement::OnDestroy() {
    if (!_started) return;
    if (_switch) _switch->OnHeroSwitch.UnsubscribeAll(this);
    for (Movement::BaseMove* move : {static_cast<Movement::BaseMove*>(manualMove.Get()),
                                     static_cast<Movement::BaseMove*>(aiMove.Get())}) {
        if (!move) continue;
        move->OnStartMove.UnsubscribeAll(this);
        move->OnEndMove.UnsubscribeAll(this);
    }
}

void HeroMovement::RefreshMoveType(HeroRoot* selected) {
    HeroRoot* self = root.Get();
    // The selector must already be marked selected when OnHeroSwitch fires, or the newly chosen
    // hero would fall back to following.
    const bool manual = selected && selected == self && self->Selector() && self->Selector()->Selected();
    Movement::BaseMove* next = manual ? static_cast<Movement::BaseMove*>(manualMove.Get())
                                      : static_cast<Movement::BaseMove*>(aiMove.Get());
    if (next) SetMoveType(*next);
}

void HeroMovement::SetMoveType(Movement::BaseMove& move) {
    // On the first call there is no current strategy, so manual movement is taken as the one to
    // switch off, even if following is chosen next.
    if (!_currentMove) _currentMove = manualMove.Get();
    if (_currentMove) _currentMove->Enable(false);
    _currentMove = &move;
    // While movement is disabled the choice is only recorded; a later Enable(true) starts the
    // strategy chosen last.
    if (_movementEnable) _currentMove->Enable(true);
}

void HeroMovement::UpdateAITarget(HeroRoot* selected) {
    if (!aiMove) return;
    aiMove->Target = selected ? &selected->transform() : nullptr;
}

}  // namespace Game::Characters
