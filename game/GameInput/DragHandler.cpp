/*
 * Remembers where a drag began and last moved, and hands both to subscribers when it ends.
 */
#include "game/GameInput/DragHandler.h"

#include "engine/core/Time.h"

namespace GameInput {

void DragHandler::OnBeginDrag(engine::ui::PointerEventData& e) {
    _isDrag = true;
    _start = e.position;
    OnBegin.Invoke(e.position);
}

void DragHandler::OnDrag(engine::ui::PointerEventData& e) {
    _end = e.position;
    _dragTime += engine::Time::deltaTime();
}

void DragHandler::OnEndDrag(engine::ui::PointerEventData& /*e*/) {
    // Subscribers read DragTime() during this call, as SwipeController does, so the time is
    // cleared only afterwards.
    OnEnd.Invoke(_start, _end);
    _isDrag = false;
    _dragTime = 0;
}

}  // namespace GameInput
