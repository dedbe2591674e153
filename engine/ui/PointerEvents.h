#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {

// One pointer (a finger, or the mouse standing for one) as the UI sees it, from press to
// release. Positions are screen pixels, origin at the bottom left.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};
    Vector2 delta{0, 0};  // since the previous event of this pointer
    Vector2 pressPosition{0, 0};
    Ref<GameObject> pointerCurrentRaycast;  // what the pointer is over now
    Ref<GameObject> rawPointerPress;        // what was hit at the press
    Ref<GameObject> pointerPress;           // the object handling the press (the "pressed object")
    Ref<GameObject> pointerDrag;            // the object handling drags
    bool dragging = false;
    bool eligibleForClick = false;
    // A drag handler may clear this in OnInitializePotentialDrag to get every move.
    bool useDragThreshold = true;
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

// The nearest object, from o up through its ancestors, with an active and enabled
// component implementing I; nullptr when none.
template <class I>
GameObject* GetEventHandler(GameObject* o) {
    for (; o; o = o->parent()) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (c->isActiveAndEnabled() && !c->IsDestroyRequested() && dynamic_cast<I*>(c.get())) return o;
    }
    return nullptr;
}

// Calls f on every active and enabled component of o implementing I (in component order).
// Returns whether there was one.
template <class I, class F>
bool ExecuteEvent(GameObject* o, F&& f) {
    if (!o || !o->activeInHierarchy()) return false;
    I* handlers[8];
    Component* components[8];
    int count = 0;
    for (auto& c : o->components())
        if (c->isActiveAndEnabled() && !c->IsDestroyRequested())
            if (auto* h = dynamic_cast<I*>(c.get()); h && count < 8) {
                components[count] = c.get();
                handlers[count++] = h;
            }
    // Collected first: a handler may add components to its object.
    for (int i = 0; i < count; ++i) {
        detail::StartedBy starter(*components[i]);
        f(*handlers[i]);
    }
    return count > 0;
}

}  // namespace engine::ui
