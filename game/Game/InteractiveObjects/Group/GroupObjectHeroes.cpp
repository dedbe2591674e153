/*
 * Tracks who holds a group object and passes on their selection changes. A completed hold
 * subscribes to the hero's selector and the end of the hold unsubscribes, with _watched
 * remembering the selectors in between. Holds and selection changes alike raise
 * OnHeroesStateChange, which carries no data, so listeners query the current state themselves.
 */
#include "game/Game/InteractiveObjects/Group/GroupObjectHeroes.h"

#include <algorithm>

#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"

namespace Game::InteractiveObjects::Group {

using Characters::HeroRoot;
using Characters::HeroSelector;

bool GroupObjectHeroes::IsEnoughHeroes() const {
    // The match is exact: with heroesRequire at 2, one owner gives false, two give true and three
    // give false. Without a manager the answer is false.
    return holdManager && static_cast<int32_t>(holdManager->GetOwners().size()) == heroesRequire;
}

bool GroupObjectHeroes::IsAnybodyAttached() const {
    return holdManager && holdManager->IsAnyoneHold();
}

void GroupObjectHeroes::Start() {
    if (!holdManager) return;
    holdManager->OnHoldComplete.Subscribe(this, &GroupObjectHeroes::HoldCompleted);
    holdManager->OnHoldEnd.Subscribe(this, &GroupObjectHeroes::HoldEnded);
    _subscribed = true;
}

void GroupObjectHeroes::OnDestroy() {
    if (_subscribed && holdManager) {
        holdManager->OnHoldComplete.Unsubscribe(this, &GroupObjectHeroes::HoldCompleted);
        holdManager->OnHoldEnd.Unsubscribe(this, &GroupObjectHeroes::HoldEnded);
    }
    _subscribed = false;
    // Heroes still holding at this point have live subscriptions to this object, which must not
    // outlast it. Selectors already destroyed are skipped.
    for (const engine::Ref<HeroSelector>& selector : _watched)
        if (selector) selector->OnSelectionChange.Unsubscribe(this, &GroupObjectHeroes::SelectionChanged);
    _watched.clear();
}

void GroupObjectHeroes::HoldCompleted(Hold::BaseHold*, HeroRoot* hero) {
    // Raised before the selector check, so listeners hear of a new holder even if it has no
    // selector.
    OnHeroesStateChange.Invoke();
    HeroSelector* selector = hero ? hero->Selector() : nullptr;
    if (!selector) return;
    Unwatch(hero);  // one subscription per holder
    selector->OnSelectionChange.Subscribe(this, &GroupObjectHeroes::SelectionChanged);
    _watched.emplace_back(selector);
}

void GroupObjectHeroes::HoldEnded(Hold::BaseHold*, HeroRoot* hero) {
    OnHeroesStateChange.Invoke();
    Unwatch(hero);
}

void GroupObjectHeroes::SelectionChanged(HeroRoot* hero, bool selected) {
    // The specific event goes first, so the group object has updated the hero's movement before
    // state listeners run.
    OnSelectionChange.Invoke(hero, selected);
    OnHeroesStateChange.Invoke();
}

void GroupObjectHeroes::Unwatch(HeroRoot* hero) {
    HeroSelector* selector = hero ? hero->Selector() : nullptr;
    if (!selector) return;
    auto it = std::find(_watched.begin(), _watched.end(), selector);
    // The normal case for a hero's first hold, as HoldCompleted calls this before any entry
    // exists.
    if (it == _watched.end()) return;
    selector->OnSelectionChange.Unsubscribe(this, &GroupObjectHeroes::SelectionChanged);
    _watched.erase(it);
}

}  // namespace Game::InteractiveObjects::Group
