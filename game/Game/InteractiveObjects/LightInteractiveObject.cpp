/*
 * Carries an object through a hold's life: completion starts a glide, whose callbacks first make
 * the hero kinematic and turn gravity off, then join the two bodies and free the hero. The end of
 * the hold undoes all of it, whether the glide finished or not. _carrier and _glide tie these
 * steps together.
 */
#include "game/Game/InteractiveObjects/LightInteractiveObject.h"

#include "game/Game/Characters/HeroMovement.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/ObjectJoint.h"
#include "game/Game/InteractiveObjects/Align/LightObjectAlignment.h"
#include "game/Game/InteractiveObjects/Outline/BaseOutline.h"

namespace Game::InteractiveObjects {

using Characters::HeroRoot;

void LightInteractiveObject::Start() {
    BaseInteractiveObject::Start();
    _alignment = std::make_unique<Align::LightObjectAlignment>();
}

// A carrier must not keep a joint, a stiff body or a glide towards an object that is gone.
void LightInteractiveObject::OnDestroy() {
    BaseInteractiveObject::OnDestroy();
    HeroRoot* hero = _carrier.Get();
    if (!hero) return;
    CancelAlignment(hero);
    Characters::ObjectJoint* joint = hero->Joint();
    // The joint is cut only if it holds this object's body, so one the hero has made to something
    // else survives.
    if (joint && physic && joint->ConnectedBody() == physic->Rigidbody()) DetachObjectFromHero(hero);
    ResetHeroHandsIK(hero);
    _carrier.Reset();
}

void LightInteractiveObject::OnHoldStart(Hold::BaseHold*, HeroRoot*) {
    if (outline) outline->ReadyToCapture();
}

void LightInteractiveObject::OnHoldComplete(Hold::BaseHold* hold, HeroRoot* hero) {
    if (!_alignment || !hero) return;
    // Set before Align, because CancelAlignment ignores a hero that is not the carrier.
    _carrier = engine::Ref<HeroRoot>(hero);
    engine::Ref<LightInteractiveObject> self(this);
    engine::Ref<Hold::BaseHold> heldHold(hold);
    engine::Ref<HeroRoot> carrier(hero);
    // The callbacks run later and capture Refs, tested before use, since the object or the hero
    // may be gone by then.
    _glide = _alignment->Align(
        hold, hero,
        [self, heldHold, carrier] {
            if (self && carrier) self->AlignStarted(heldHold.Get(), carrier.Get());
        },
        [self, carrier] {
            if (self && carrier) self->AlignCompleted(carrier.Get());
        });
}

void LightInteractiveObject::OnHoldEnd(Hold::BaseHold*, HeroRoot* hero) {
    // A release during the glide stops it where it is: nothing is joined afterwards.
    CancelAlignment(hero);
    DetachObjectFromHero(hero);
    ResetHeroHandsIK(hero);
    SetGravity(true);
    // Another hero's release leaves the current carrier recorded.
    if (_carrier == hero) _carrier.Reset();
}

void LightInteractiveObject::OnHoldBreak(Hold::BaseHold*, HeroRoot*) {
    if (outline) outline->Default();
}

void LightInteractiveObject::AlignStarted(Hold::BaseHold* hold, HeroRoot* hero) {
    if (Common::PhysicComponent* heroPhysic = hero->Physic()) heroPhysic->SetKinematic(true);
    SetGravity(false);
    if (outline) outline->Captured();
    SetHeroHandsIK(hold, hero);
}

void LightInteractiveObject::AlignCompleted(HeroRoot* hero) {
    // Joined while the hero is still kinematic, then its body becomes dynamic again.
    JoinObjectToHero(hero);
    if (Common::PhysicComponent* heroPhysic = hero->Physic()) heroPhysic->SetKinematic(false);
}

void LightInteractiveObject::CancelAlignment(HeroRoot* hero) {
    // After a finished glide there is nothing to undo: AlignCompleted has already made the hero
    // dynamic.
    if (!_glide.IsActive() || !hero || _carrier != hero) return;
    _glide.Kill();  // gives the hero its movement back
    _glide = {};
    if (Common::PhysicComponent* heroPhysic = hero->Physic()) heroPhysic->SetKinematic(false);
}

void LightInteractiveObject::SetGravity(bool state) {
    if (physic) physic->EnableGravity(state);
}

}  // namespace Game::InteractiveObjects
