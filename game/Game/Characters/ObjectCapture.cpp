#include "game/Game/Characters/ObjectCapture.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"
#include "game/Game/InteractiveObjects/InteractiveObjectRoot.h"
#include "game/Infrastructure/Signals/Signals.h"

namespace Game::Characters {

using Infrastructure::Signals::DropButtonClickSignal;

void ObjectCapture::Start() {
    if (observer) {
        observer->OnEnter.Subscribe(this, &ObjectCapture::OnCloseToHold);
        observer->OnExit.Subscribe(this, &ObjectCapture::OnFarFromHold);
    }
    if (_signalBus) _signalBus->Subscribe<DropButtonClickSignal>(this, &ObjectCapture::OnDropButtonClick);
    _subscribed = true;
}

void ObjectCapture::OnDestroy() {
    // Whatever this hero held must not stay joined to, or wait on, a hero that is gone.
    if (HasCapturedObject()) Release();
    if (!_subscribed) return;
    if (observer) {
        observer->OnEnter.Unsubscribe(this, &ObjectCapture::OnCloseToHold);
        observer->OnExit.Unsubscribe(this, &ObjectCapture::OnFarFromHold);
    }
    if (_signalBus && _signalBus->IsDeclared<DropButtonClickSignal>())
        _signalBus->Unsubscribe<DropButtonClickSignal>(this, &ObjectCapture::OnDropButtonClick);
    _subscribed = false;
}

// A hold destroyed while this hero captured or held it: the hero is free again, and
// its listeners hear of the loss (with no hold to name). A hold switched off while the
// hero still waits on it (a heavy object's, when another hero took it) is not taken: the
// hero lets go.
void ObjectCapture::Update() {
    // A hold switched off forgets its contacts without an exit; switched on again where the
    // hero stands it reports a new enter.
    std::erase_if(_standingIn,
                  [](const engine::Ref<BaseHold>& h) { return !h || !h->gameObject().activeInHierarchy(); });
    if (_letGoOf && !StandsInHoldOf(*_letGoOf) && IsAtRest(*_letGoOf)) _letGoOf.Reset();
    if (_currentHold && !_currentHold->Holding() && !_currentHold->gameObject().activeInHierarchy()) {
        Release();
        return;
    }
    if (!_hadHold || _currentHold) return;
    StopAllCoroutines();
    _hadHold = false;
    _currentHold.Reset();
    OnCaptureLost.Invoke(root.Get(), nullptr);
}

bool ObjectCapture::IsSelected() const {
    return selector && selector->Selected();
}

// Found in play: a hero let go by a delivery stood still, the object dropped from its
// hands back onto a hold in the hero's reach, and a second later the hero had taken it
// again. So until the object has come to rest out of its reach, or the hero has stepped
// out of the holds of it that it stood in, the hero takes none of them.
void ObjectCapture::EndCapture() {
    if (!HasCapturedObject()) return;
    engine::Ref<InteractiveObjects::InteractiveObjectRoot> object(_currentHold->Root());
    Release();
    _letGoOf = object;
}

bool ObjectCapture::StandsInHoldOf(const InteractiveObjects::InteractiveObjectRoot& object) const {
    return std::any_of(_standingIn.begin(), _standingIn.end(),
                       [&object](const engine::Ref<BaseHold>& h) { return h && h->Root() == &object; });
}

bool ObjectCapture::IsAtRest(const InteractiveObjects::InteractiveObjectRoot& object) {
    const Common::PhysicComponent* physic = object.Physic();
    const engine::Rigidbody* body = physic ? physic->Rigidbody() : nullptr;
    return !body || body->isKinematic() || glm::length(body->velocity()) < kRestSpeed;
}

void ObjectCapture::OnCloseToHold(engine::Collider* other) {
    BaseHold* hold = other ? other->gameObject().GetComponent<BaseHold>() : nullptr;
    if (!hold) return;
    if (std::find(_standingIn.begin(), _standingIn.end(), hold) == _standingIn.end())
        _standingIn.emplace_back(hold);
    if (_letGoOf && hold->Root() == _letGoOf.Get()) return;
    TryCapture(*hold);
}

void ObjectCapture::OnFarFromHold(engine::Collider* other) {
    BaseHold* hold = other ? other->gameObject().GetComponent<BaseHold>() : nullptr;
    if (!hold) return;
    std::erase_if(_standingIn, [hold](const engine::Ref<BaseHold>& h) { return !h || h.Get() == hold; });
    if (_letGoOf && hold->Root() == _letGoOf.Get() && !StandsInHoldOf(*_letGoOf)) _letGoOf.Reset();
    // Walking off after completion keeps the hold.
    if (!HasCapturedObject() || hold != _currentHold.Get() || hold->Holding()) return;
    Release();
    // Stepping off one hold onto the next (round an object's corner) goes on with the next.
    for (const engine::Ref<BaseHold>& next : _standingIn)
        if (next && next->gameObject().activeInHierarchy() && TryCapture(*next)) return;
}

bool ObjectCapture::TryCapture(BaseHold& hold) {
    if (HasCapturedObject() || !IsSelected() || hold.Holding()) return false;
    _currentHold = engine::Ref<BaseHold>(&hold);
    _hadHold = true;
    StartCapture();
    return true;
}

void ObjectCapture::OnDropButtonClick() {
    if (IsSelected() && HasCapturedObject()) Release();
}

void ObjectCapture::StartCapture() {
    OnCaptureStart.Invoke(root.Get(), _currentHold.Get(), captureDelay);
    // A listener may have let go already.
    if (!HasCapturedObject()) return;
    StartCoroutine(Capture(_currentHold));
}

engine::Routine ObjectCapture::Capture(engine::Ref<BaseHold> hold) {
    HeroRoot* hero = root.Get();
    hold->StartHold(hero);
    co_await engine::WaitForSeconds(captureDelay);
    if (!hold || hold != _currentHold) co_return;
    hold->CompleteHold(hero);
    OnCaptureComplete.Invoke(hero, hold.Get());
}

void ObjectCapture::Release() {
    StopAllCoroutines();
    engine::Ref<BaseHold> hold = _currentHold;
    OnCaptureLost.Invoke(root.Get(), hold.Get());
    if (hold) hold->BreakHold(root.Get());
    // A listener may already have started a new capture on another hold.
    if (_currentHold == hold) {
        _currentHold.Reset();
        _hadHold = false;
    }
}

}  // namespace Game::Characters
