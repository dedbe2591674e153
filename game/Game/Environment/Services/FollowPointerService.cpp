/*
 * Turns hero events into starting and stopping the screen arrow. Captures and losses matter only
 * for the selected hero, while a new selection re-evaluates what that hero holds. The target
 * arrives separately through SetTarget, and the arrow is checked before each use because it may be
 * missing.
 */
#include "game/Game/Environment/Services/FollowPointerService.h"

#include "engine/core/GameObject.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"
#include "game/Game/Characters/ObjectCapture.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"

namespace Game::Environment::Services {

void FollowPointerService::Initialize() {
    _heroEvents.OnCompleteCaptureObject.Subscribe(this, &FollowPointerService::OnCompleteCapture);
    _heroEvents.OnLostCaptureObject.Subscribe(this, &FollowPointerService::OnLostCapture);
    _heroEvents.OnHeroSelectionChange.Subscribe(this, &FollowPointerService::OnSelectionChange);
}

void FollowPointerService::LateDispose() {
    // Mirrors Initialize pair by pair; a handler left subscribed could be called on this service
    // after it is gone.
    _heroEvents.OnCompleteCaptureObject.Unsubscribe(this, &FollowPointerService::OnCompleteCapture);
    _heroEvents.OnLostCaptureObject.Unsubscribe(this, &FollowPointerService::OnLostCapture);
    _heroEvents.OnHeroSelectionChange.Unsubscribe(this, &FollowPointerService::OnSelectionChange);
}

void FollowPointerService::SetTarget(engine::Transform* target) {
    if (UIFollowArrow* arrow = _arrow.Get()) arrow->FollowTarget = engine::Ref<engine::Transform>(target);
}

bool FollowPointerService::IsSelected(const HeroRoot* hero) {
    return hero && hero->Selector() && hero->Selector()->Selected();
}

bool FollowPointerService::IsNecessary(const BaseHold* hold) {
    return hold && hold->Root() && hold->Root()->IsNecessaryObject();
}

void FollowPointerService::OnCompleteCapture(HeroRoot* hero, BaseHold* hold) {
    if (IsSelected(hero) && IsNecessary(hold)) StartFollowing();
}

// A loss with no hold to name is one whose hold was destroyed: the hero holds nothing now,
// whatever it held.
void FollowPointerService::OnLostCapture(HeroRoot* hero, BaseHold* hold) {
    if (IsSelected(hero) && (!hold || IsNecessary(hold))) StopFollowing();
}

void FollowPointerService::OnSelectionChange(HeroRoot* hero, bool selected) {
    // Deselection alone leaves the arrow as it was; the next selected hero decides its state.
    if (!selected) return;
    const Characters::ObjectCapture* capture = hero ? hero->Capture() : nullptr;
    // A hero with empty hands gives a null hold, which IsNecessary answers with false, so the
    // arrow stops.
    if (capture && IsNecessary(capture->CurrentHold())) {
        StartFollowing();
    } else {
        StopFollowing();
    }
}

void FollowPointerService::StartFollowing() {
    UIFollowArrow* arrow = _arrow.Get();
    if (!arrow) return;
    // The follower is the hero LevelHeroes reports as selected, not the one passed with the event.
    // With nobody selected the reference is set to null, yet following still starts.
    HeroRoot* selected = _heroes.SelectedHero();
    // Assigned before StartFollowing, so the arrow never starts with the previous hero as its
    // follower.
    arrow->Follower = engine::Ref<engine::Transform>(selected ? &selected->transform() : nullptr);
    arrow->StartFollowing();
}

void FollowPointerService::StopFollowing() {
    if (UIFollowArrow* arrow = _arrow.Get()) arrow->StopFollowing();
}

}  // namespace Game::Environment::Services
