/*
 * Translates capture events into ring states: a start shows and fills the ring, while completion
 * and loss both hide it. Start subscribes and OnDestroy unsubscribes, and a missing canvas or ring
 * turns the updates into no-ops.
 */
#include "game/Game/Characters/HeroUIMediator.h"

namespace Game::Characters {

void HeroUIMediator::Start() {
    if (ObjectCapture* capture = objectCapture.Get()) {
        capture->OnCaptureStart.Subscribe(this, &HeroUIMediator::OnCaptureStart);
        capture->OnCaptureComplete.Subscribe(this, &HeroUIMediator::OnCaptureEnd);
        capture->OnCaptureLost.Subscribe(this, &HeroUIMediator::OnCaptureEnd);
        // Remembered separately because objectCapture is public and may be reassigned; OnDestroy
        // has to unsubscribe from the capture actually used.
        _subscribedCapture = objectCapture;
    }
    HideRing();
}

void HeroUIMediator::OnDestroy() {
    // A capture destroyed first took its events with it.
    if (ObjectCapture* capture = _subscribedCapture.Get()) {
        capture->OnCaptureStart.UnsubscribeAll(this);
        capture->OnCaptureComplete.UnsubscribeAll(this);
        capture->OnCaptureLost.UnsubscribeAll(this);
    }
    _subscribedCapture.Reset();
}

void HeroUIMediator::OnCaptureStart(HeroRoot*, BaseHold*, float captureTime) {
    // The 1 stands for a full ring: a captureTime of 2 fills it from empty in two seconds.
    ShowRing(1, captureTime);
}

void HeroUIMediator::OnCaptureEnd(HeroRoot*, BaseHold*) {
    HideRing();
}

void HeroUIMediator::ShowRing(float value, float duration) {
    auto* ring = Ring();
    if (!ring) return;
    // Clears what an earlier capture left, before the ring becomes visible.
    ring->Reset();
    ring->Enable(true);
    ring->SetProgress(value, duration);
}

void HeroUIMediator::HideRing() {
    auto* ring = Ring();
    if (!ring) return;
    ring->Reset();
    ring->Enable(false);
}

::UI::Components::RadialProgress* HeroUIMediator::Ring() const {
    const HeroUI* heroUI = ui.Get();
    return heroUI ? heroUI->RadialProgress() : nullptr;
}

}  // namespace Game::Characters
