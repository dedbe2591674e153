#include "game/Game/InteractiveObjects/LightInteractiveObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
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

void LightInteractiveObject::OnHoldStart(Hold::BaseHold* hold, HeroRoot*) {
    if (outline) outline->ReadyToCapture();
    if (std::find(_attempts.begin(), _attempts.end(), hold) == _attempts.end()) _attempts.push_back(hold);
    StandFirm();
}

void LightInteractiveObject::OnHoldComplete(Hold::BaseHold* hold, HeroRoot* hero) {
    std::erase(_attempts, hold);
    if (_attempts.empty()) StopStandingFirm();
    if (!_alignment || !hero) return;
    _carrier = engine::Ref<HeroRoot>(hero);
    engine::Ref<LightInteractiveObject> self(this);
    engine::Ref<Hold::BaseHold> heldHold(hold);
    engine::Ref<HeroRoot> carrier(hero);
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

void LightInteractiveObject::OnHoldBreak(Hold::BaseHold* hold, HeroRoot*) {
    if (outline) outline->Default();
    // Only an attempt still inside its delay broke; a hold let go of after it completed did not.
    if (std::erase(_attempts, hold) == 0) return;
    if (_attempts.empty()) StopStandingFirm();
    Shake();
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

// A body already kinematic (waiting for its first take) or one somebody carries is left alone.
void LightInteractiveObject::StandFirm() {
    engine::Rigidbody* body = physic ? physic->Rigidbody() : nullptr;
    if (_standingFirm || !body || body->isKinematic() || (holdManager && holdManager->IsAnyoneHold())) return;
    if (glm::length(body->velocity()) > kRestingSpeed) return;
    physic->SetKinematic(true);
    _standingFirm = true;
}

void LightInteractiveObject::StopStandingFirm() {
    if (!_standingFirm) return;
    _standingFirm = false;
    if (physic) physic->SetKinematic(false);
}

// The mesh the outline draws shakes sideways and settles back; the body does not move.
void LightInteractiveObject::Shake() {
    engine::Transform* view = outline ? &outline->gameObject().transform() : nullptr;
    if (!view) return;
    if (_shake.IsActive())
        _shake.Kill();
    else
        _shakeRest = view->localPosition();
    const engine::Vector3 rest = _shakeRest;
    const engine::Vector3 side = engine::Vector3(kShakeMetres, 0, 0);
    const float step = kShakeSeconds / 4;
    _shake = engine::Tweens::Sequence();
    _shake.Append(engine::DOLocalMove(*view, rest + side, step))
        .Append(engine::DOLocalMove(*view, rest - side, step))
        .Append(engine::DOLocalMove(*view, rest + side * 0.5f, step))
        .Append(engine::DOLocalMove(*view, rest, step))
        .SetLink(gameObject());
}

}  // namespace Game::InteractiveObjects
