#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace GameInput {

// Relays the drag events of its UI element. DragTime adds one frame's duration per drag
// event, so it counts the frames in which the finger moved.
class DragHandler : public engine::Component,
                    public engine::ui::IBeginDragHandler,
                    public engine::ui::IDragHandler,
                    public engine::ui::IEndDragHandler {
public:
    bool IsDrag() const { return _isDrag; }
    float DragTime() const { return _dragTime; }

    engine::Event<engine::OwnedBy<DragHandler>, engine::Vector2> OnBegin;
    engine::Event<engine::OwnedBy<DragHandler>, engine::Vector2, engine::Vector2> OnEnd;

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

private:
    bool _isDrag = false;
    float _dragTime = 0;
    engine::Vector2 _start{0, 0};
    engine::Vector2 _end{0, 0};
};

}  // namespace GameInput
