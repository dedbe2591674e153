/*
 * Connects the hold manager's four events to the virtual reactions of a subclass, and gives
 * subclasses shared steps for the hero's hands and joint. Start subscribes and OnDestroy undoes
 * it, so a subclass that overrides either must call the base version, or its reactions are never
 * reached or stay subscribed. The helpers accept a null hero and do nothing then.
 */
#include "game/Game/InteractiveObjects/BaseInteractiveObject.h"

#include "game/Game/Characters/HeroHandsIK.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/ObjectJoint.h"
#include "game/Game/InteractiveObjects/Hold/HandsTargets.h"

namespace Game::InteractiveObjects {

using Characters::HeroRoot;

void BaseInteractiveObject::Start() {
    if (!holdManager) return;
    holdManager->OnHoldStart.Subscribe(this, &BaseInteractiveObject::HoldStarted);
    holdManager->OnHoldComplete.Subscribe(this, &BaseInteractiveObject::HoldCompleted);
    holdManager->OnHoldEnd.Subscribe(this, &BaseInteractiveObject::HoldEnded);
    holdManager->OnHoldBreak.Subscribe(this, &BaseInteractiveObject::HoldBroken);
    _subscribed = true;
}

void BaseInteractiveObject::OnDestroy() {
    // The manager may be destroyed before this object; its Ref then tests false and there is
    // nothing left to unsubscribe from.
    if (!_subscribed || !holdManager) return;
    holdManager->OnHoldStart.Unsubscribe(this, &BaseInteractiveObject::HoldStarted);
    holdManager->OnHoldComplete.Unsubscribe(this, &BaseInteractiveObject::HoldCompleted);
    holdManager->OnHoldEnd.Unsubscribe(this, &BaseInteractiveObject::HoldEnded);
    holdManager->OnHoldBreak.Unsubscribe(this, &BaseInteractiveObject::HoldBroken);
    _subscribed = false;
}

void BaseInteractiveObject::SetHeroHandsIK(Hold::BaseHold* hold, HeroRoot* hero) {
    Characters::HeroHandsIK* hands = hero ? hero->HandsIK() : nullptr;
    Hold::HandsTargets* targets = hold ? hold->HandsTargets() : nullptr;
    // If either side is missing, the hands keep the targets they had.
    if (hands && targets) hands->SetHandsTargets(*targets);
}

void BaseInteractiveObject::ResetHeroHandsIK(HeroRoot* hero) {
    if (Characters::HeroHandsIK* hands = hero ? hero->HandsIK() : nullptr) hands->ResetIK();
}

void BaseInteractiveObject::JoinObjectToHero(HeroRoot* hero) {
    Characters::ObjectJoint* joint = hero ? hero->Joint() : nullptr;
    if (joint && physic) joint->Join(physic->Rigidbody());
}

// Releases the joint whatever body it holds; LetGo is the variant that checks first.
void BaseInteractiveObject::DetachObjectFromHero(HeroRoot* hero) {
    if (Characters::ObjectJoint* joint = hero ? hero->Joint() : nullptr) joint->Release();
}

void BaseInteractiveObject::LetGo(HeroRoot* hero) {
    Characters::ObjectJoint* joint = hero ? hero->Joint() : nullptr;
    // The comparison spares a hero whose joint holds some other body by now. The hands are reset
    // in either case.
    if (joint && physic && joint->ConnectedBody() == physic->Rigidbody()) DetachObjectFromHero(hero);
    ResetHeroHandsIK(hero);
}

}  // namespace Game::InteractiveObjects
