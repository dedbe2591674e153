/*
 * Gathers trigger, hold, throw and selection events into a few yes-or-no answers and one change
 * event. Start subscribes to the observers and the hold manager; a hero's own events are followed
 * only while that hero is in the close list. The change event carries no data, so a listener has
 * to ask the query methods again. Update matters only during a cooldown, whose end no outside
 * event announces.
 */
#include "game/Game/InteractiveObjects/View/PointerLogic/PointingTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"
#include "game/Game/Characters/ObjectThrow.h"
#include "game/Game/Environment/Areas/ShipmentArea.h"

namespace Game::InteractiveObjects::View::PointerLogic {

using Characters::HeroRoot;

bool PointingTarget::IsHolding() const {
    return holdManager && holdManager->IsAnyoneHold();
}

bool PointingTarget::IsAnyHeroClose() const {
    // An entry may outlive its hero, so a non-empty list is not enough: at least one reference
    // must still resolve.
    return std::any_of(_closestHeroes.begin(), _closestHeroes.end(),
                       [](const engine::Ref<HeroRoot>& hero) { return static_cast<bool>(hero); });
}

bool PointingTarget::IsSelectedHeroClose() const {
    return std::any_of(_closestHeroes.begin(), _closestHeroes.end(), [](const engine::Ref<HeroRoot>& hero) {
        return hero && hero->Selector() && hero->Selector()->Selected();
    });
}

void PointingTarget::Start() {
    if (holdManager) {
        holdManager->OnHoldComplete.Subscribe(this, &PointingTarget::OnHoldChanged);
        holdManager->OnHoldBreak.Subscribe(this, &PointingTarget::OnHoldChanged);
        // Remembered apart from the public reference, so OnDestroy unsubscribes from this same
        // object even if the public field is changed later.
        _holds = holdManager;
    }
    if (observerForHero) {
        observerForHero->OnEnter.Subscribe(this, &PointingTarget::OnHeroEnter);
        observerForHero->OnExit.Subscribe(this, &PointingTarget::OnHeroExit);
        _heroObserver = observerForHero;
    }
    if (observerForArea) {
        observerForArea->OnEnter.Subscribe(this, &PointingTarget::OnAreaEnter);
        observerForArea->OnExit.Subscribe(this, &PointingTarget::OnAreaExit);
        _areaObserver = observerForArea;
    }
}

void PointingTarget::OnDestroy() {
    // Each source may have been destroyed before this component, in which case there is nothing
    // left to unsubscribe from.
    if (auto* holds = _holds.Get()) {
        holds->OnHoldComplete.Unsubscribe(this, &PointingTarget::OnHoldChanged);
        holds->OnHoldBreak.Unsubscribe(this, &PointingTarget::OnHoldChanged);
    }
    if (auto* observer = _heroObserver.Get()) {
        observer->OnEnter.Unsubscribe(this, &PointingTarget::OnHeroEnter);
        observer->OnExit.Unsubscribe(this, &PointingTarget::OnHeroExit);
    }
    if (auto* observer = _areaObserver.Get()) {
        observer->OnEnter.Unsubscribe(this, &PointingTarget::OnAreaEnter);
        observer->OnExit.Unsubscribe(this, &PointingTarget::OnAreaExit);
    }
    // Heroes still inside never raised an exit, so their throw and selection events must be
    // released here, or they would keep a handler on a destroyed target.
    for (auto& hero : _closestHeroes)
        if (hero) Listen(*hero, false);
    _closestHeroes.clear();
}

void PointingTarget::Update() {
    if (_showCooldown == 0) return;
    // The clamp makes the countdown land on exactly 0, which the equality tests here and in
    // IsShowCooldown rely on. From 1.5 with frames of 0.5 s it goes 1.0, 0.5, 0, and the third
    // update raises the event once.
    _showCooldown = std::clamp(_showCooldown - engine::Time::deltaTime(), 0.0f, showCooldownAfterThrow);
    if (_showCooldown == 0) OnStateChangeInvoke();
}

void PointingTarget::OnHeroEnter(engine::Collider* other) {
    HeroRoot* hero = other ? other->gameObject().GetComponent<HeroRoot>() : nullptr;
    if (!hero) return;
    // Destroyed heroes are dropped here, on the next hero's entry; until then the queries skip
    // their empty references.
    std::erase_if(_closestHeroes, [](const engine::Ref<HeroRoot>& h) { return !h; });
    // A repeated entry must not subscribe twice: the list holds a hero once, and Listen is paired
    // with that one entry.
    if (std::any_of(_closestHeroes.begin(), _closestHeroes.end(),
                    [hero](const engine::Ref<HeroRoot>& h) { return h.Get() == hero; }))
        return;
    _closestHeroes.emplace_back(hero);
    Listen(*hero, true);
    OnStateChangeInvoke();
}

void PointingTarget::OnHeroExit(engine::Collider* other) {
    HeroRoot* hero = other ? other->gameObject().GetComponent<HeroRoot>() : nullptr;
    if (!hero) return;
    auto it = std::find_if(_closestHeroes.begin(), _closestHeroes.end(),
                           [hero](const engine::Ref<HeroRoot>& h) { return h.Get() == hero; });
    // A hero not in the list has no subscriptions to release, and nothing has changed to report.
    if (it == _closestHeroes.end()) return;
    _closestHeroes.erase(it);
    Listen(*hero, false);
    OnStateChangeInvoke();
}

void PointingTarget::OnAreaEnter(engine::Collider* other) {
    if (!other || !other->gameObject().GetComponent<Environment::Areas::ShipmentArea>()) return;
    _inShipmentArea = true;
    OnStateChangeInvoke();
}

void PointingTarget::OnAreaExit(engine::Collider* other) {
    if (!other || !other->gameObject().GetComponent<Environment::Areas::ShipmentArea>()) return;
    _inShipmentArea = false;
    OnStateChangeInvoke();
}

void PointingTarget::OnHoldChanged(Hold::BaseHold*, HeroRoot*) {
    OnStateChangeInvoke();
}

void PointingTarget::OnHeroThrow() {
    // Another throw during the cooldown starts it again from the full length. With a length of 0
    // there is no pause, but the change is still reported.
    _showCooldown = showCooldownAfterThrow;
    OnStateChangeInvoke();
}

void PointingTarget::OnHeroSelectionChange(HeroRoot*, bool selected) {
    if (selected) OnStateChangeInvoke();
}

// Adds or removes both handlers for one hero. Either component may be absent, so the two are
// handled independently.
void PointingTarget::Listen(HeroRoot& hero, bool listen) {
    Characters::ObjectThrow* thrower = hero.Throw();
    Characters::HeroSelector* selector = hero.Selector();
    if (listen) {
        if (thrower) thrower->OnThrow.Subscribe(this, &PointingTarget::OnHeroThrow);
        if (selector) selector->OnSelectionChange.Subscribe(this, &PointingTarget::OnHeroSelectionChange);
    } else {
        if (thrower) thrower->OnThrow.Unsubscribe(this, &PointingTarget::OnHeroThrow);
        if (selector) selector->OnSelectionChange.Unsubscribe(this, &PointingTarget::OnHeroSelectionChange);
    }
}

}  // namespace Game::InteractiveObjects::View::PointerLogic
