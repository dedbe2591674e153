/*
 * Runs a derived class's Apply when a hero completes a hold and its Undo when that hold ends.
 * _changed links the two: each Apply adds an entry, and each entry pays for one Undo. Destruction
 * settles the entries that are left, skipping heroes already gone.
 */
#include "game/Game/InteractiveObjects/Modifiers/HolderModifier.h"

#include <algorithm>
#include <utility>

#include "game/Game/Characters/HeroRoot.h"

namespace Game::InteractiveObjects::Modifiers {

void HolderModifier::Start() {
    if (!holdManager) return;
    holdManager->OnHoldComplete.Subscribe(this, &HolderModifier::OnHoldComplete);
    holdManager->OnHoldEnd.Subscribe(this, &HolderModifier::OnHoldEnd);
    _subscribed = true;
}

void HolderModifier::OnDestroy() {
    if (_subscribed && holdManager) {
        holdManager->OnHoldComplete.UnsubscribeAll(this);
        holdManager->OnHoldEnd.UnsubscribeAll(this);
    }
    _subscribed = false;
    // The list is emptied before the first Undo, so a hold end raised from inside Undo finds no
    // entry and cannot undo a hero twice.
    for (const auto& hero : std::exchange(_changed, {}))
        if (hero) Undo(*hero);
}

void HolderModifier::OnHoldComplete(Hold::BaseHold*, Characters::HeroRoot* hero) {
    if (!hero) return;
    Apply(*hero);
    _changed.emplace_back(hero);
}

void HolderModifier::OnHoldEnd(Hold::BaseHold*, Characters::HeroRoot* hero) {
    const auto changed = std::find_if(_changed.begin(), _changed.end(),
                                      [&](const auto& ref) { return hero && ref.Get() == hero; });
    // A hold that ends before completing has no entry, so nothing is undone for it.
    if (changed == _changed.end()) return;
    _changed.erase(changed);
    Undo(*hero);
}

}  // namespace Game::InteractiveObjects::Modifiers
