#include "game/Game/Characters/ObjectCapture.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"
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
// hero still waits on it (a delivered object's) is not taken: the hero lets go.
void ObjectCapture::Update() {
    // A hold switched off forgets its contacts without an exit; switched on again where the
    // hero stands it reports a new enter.
    std::erase_if(_standingIn,
                  [](const engine::Ref<BaseHold>& h) { return !h || !h->gameObject().activeInHierarchy(); });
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

void ObjectCapture::EndCapture() {
    if (HasCapturedObject()) Release();
}

void ObjectCapture::OnCloseToHold(engine::Collider* other) {
    BaseHold* hold = other ? other->gameObject().GetComponent<BaseHold>() : nullptr;
    if (!hold) return;
    if (std::find(_standingIn.begin(), _standingIn.end(), hold) == _standingIn.end())
        _standingIn.emplace_back(hold);
    TryCapture(*hold);
}

void ObjectCapture::OnFarFromHold(engine::Collider* other) {
    BaseHold* hold = other ? other->gameObject().GetComponent<BaseHold>() : nullptr;
    if (!hold) return;
    std::erase_if(_standingIn, [hold](const engine::Ref<BaseHold>& h) { return !h || h.Get() == hold; });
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
