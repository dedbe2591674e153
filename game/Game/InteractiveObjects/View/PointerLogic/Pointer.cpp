#include "game/Game/InteractiveObjects/View/PointerLogic/Pointer.h"

#include "engine/core/Transform.h"

namespace Game::InteractiveObjects::View::PointerLogic {

// Detached here rather than on waking: the hierarchy that wakes it is still walking its
// children then.
void Pointer::Start() {
    gameObject().SetParent(nullptr, true);
    _animation = std::make_unique<PointerAnimation>(pointerView.Get());
    if (target) {
        target->OnStateChange.Subscribe(this, &Pointer::Refresh);
        _subscribed = target;
    }
    Follow();
    Refresh();
}

void Pointer::Update() {
    Follow();
}

void Pointer::OnDestroy() {
    if (auto* subscribed = _subscribed.Get()) subscribed->OnStateChange.Unsubscribe(this, &Pointer::Refresh);
    _animation.reset();
}

// A marker outlives nothing it points at: with its object gone it goes too.
void Pointer::Follow() {
    PointingTarget* pointed = target.Get();
    if (!pointed) {
        if (!gameObject().IsDestroyRequested()) engine::Destroy(&gameObject());
        return;
    }
    transform().SetPosition(pointed->transform().position() + targetOffset);
}

void Pointer::Refresh() {
    const PointingTarget* t = target.Get();
    const bool show =
        t && !t->IsHolding() && !t->InShipmentArea() && !t->IsShowCooldown() && t->IsSelectedHeroClose();
    if (show) {
        Show();
    } else {
        Hide();
    }
}

void Pointer::Show() {
    if (pointerView) pointerView->SetActive(true);
    if (_animation) _animation->Bounce(true);
}

void Pointer::Hide() {
    if (pointerView) pointerView->SetActive(false);
    if (_animation) _animation->Bounce(false);
}

}  // namespace Game::InteractiveObjects::View::PointerLogic
