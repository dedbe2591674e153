/*
 * Decides at the end of a drag whether it was a swipe. Initialize connects it to the drag handler,
 * OnBegin arms a flag, and OnEnd raises OnSwipe if the flag is still set and the drag was short
 * enough.
 */
#include "game/GameInput/SwipeController.h"

#include "engine/core/GameObject.h"

namespace GameInput {

bool SwipeController::IsActive() const {
    const DragHandler* handler = dragHandler.Get();
    return handler && handler->enabled() && handler->gameObject().activeInHierarchy();
}

void SwipeController::Enable(bool state) {
    if (auto* handler = dragHandler.Get()) handler->SetEnabled(state);
    // Cleared when switching on as well, so a drag already under way cannot end as a swipe.
    _newSwipeStarted = false;
}

void SwipeController::Initialize() {
    if (auto* handler = dragHandler.Get()) {
        handler->OnBegin.Subscribe(this, &SwipeController::OnBegin);
        handler->OnEnd.Subscribe(this, &SwipeController::OnEnd);
    }
}

void SwipeController::LateDispose() {
    if (auto* handler = dragHandler.Get()) {
        handler->OnBegin.Unsubscribe(this, &SwipeController::OnBegin);
        handler->OnEnd.Unsubscribe(this, &SwipeController::OnEnd);
    }
}

void SwipeController::OnBegin(engine::Vector2 /*start*/) {
    _newSwipeStarted = true;
}

void SwipeController::OnEnd(engine::Vector2 start, engine::Vector2 end) {
    const DragHandler* handler = dragHandler.Get();
    // The comparison is strict: with a threshold of 0.1, a drag time of 0.05 passes and exactly
    // 0.1 does not.
    const bool valid = handler && swipeThreshold > handler->DragTime() && _newSwipeStarted;
    if (!valid) return;
    _newSwipeStarted = false;
    Raise(OnSwipe, end - start);
}

}  // namespace GameInput
