/*
 * Lays out the root canvases, draws them and routes pointer input to them. A layout walks each
 * canvas from parent to child and appends one item per enabled graphic to _items, which the other
 * steps share: drawing reads it in order, hit-testing in reverse, so what is drawn last is hit
 * first. Items hold plain pointers, so the list is rebuilt before drawing and before pointer
 * events that need a hit. A press stores its targets in _pointers, and the moves and release that
 * follow work on that entry until the release removes it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Layout.h"

namespace engine::ui {
namespace {

// A negative width (z) means no clipping yet, so the first mask is taken whole. Later masks can
// only shrink the area: x from 0 to 100 met by a mask from 80 to 130 leaves x = 80, width 20.
// Areas that do not overlap are clamped to size 0, because a negative width would read as no clip
// at all.
Vector4 Intersect(const Vector4& clip, const Rect& r) {
    if (clip.z < 0) return {r.x, r.y, r.width, r.height};
    float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
    float x1 = std::min(clip.x + clip.z, r.xMax()), y1 = std::min(clip.y + clip.w, r.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool InsideClip(const Vector4& clip, Vector2 p) {
    return clip.z < 0 || (p.x >= clip.x && p.y >= clip.y && p.x <= clip.x + clip.z && p.y <= clip.y + clip.w);
}

bool InPersistentScene(const Canvas& c) {
    Scene* s = c.gameObject().scene();
    return s && s->isPersistent();
}

}  // namespace

UiSystem::UiSystem() {
    Engine& engine = *Engine::Current();
    // The bridge keeps a callback that captures this, which is why the destructor sets it back to
    // null.
    engine.GetOrAddModule<UiFrameBridge>().build = [this](UiDrawList& list) { BuildDrawList(list); };
    // Headless runs have no renderer: lay out after LateUpdate so rectangles are current.
    engine.AddHook(FramePhase::AfterLateUpdate, [this] {
        if (!_canvases.empty()) UpdateLayout();
    });
    auto& input = input::InputSystem::Get();
    _input = ScopedConnection(
        input.pointerEvent,
        input.pointerEvent.Subscribe([this](const input::InputEvent& e) { ProcessPointer(e); }));
    _items.reserve(256);
    engine.GetOrAddModule<FocusNavigator>();
}

UiSystem::~UiSystem() {
    if (Engine* e = Engine::Current())
        if (auto* bridge = e->GetModule<UiFrameBridge>()) bridge->build = nullptr;
}

int UiSystem::Register(Canvas& canvas) {
    // A canvas is listed once however often it registers, but each call returns a new, higher
    // number.
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
        _canvases.push_back(&canvas);
    ++_canvasSetVersion;
    return ++_registrations;
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase(_canvases, &canvas);
    ++_canvasSetVersion;
}

void UiSystem::UpdateLayout() {
    _laidOutFrame = Time::frameCount();
    _laidOut = 0;
    _items.clear();
    _sorted.assign(_canvases.begin(), _canvases.end());
    // Canvases sort by sortingOrder; on a tie, those in a persistent scene go after the others and
    // so on top, then registration order decides. _sorted is a copy, so _canvases keeps its own
    // order.
    std::stable_sort(_sorted.begin(), _sorted.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        bool pa = InPersistentScene(*a), pb = InPersistentScene(*b);
        if (pa != pb) return pb;
        return a->registrationOrder() < b->registrationOrder();
    });
    for (Canvas* c : _sorted)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) LayoutCanvas(*c);
}

void UiSystem::LayoutCanvas(Canvas& canvas) {
    canvas.BeginLayout();
    // A canvas that is not in front of its camera adds no items, so it is neither drawn nor hit.
    if (!canvas.isInFrontOfCamera()) return;
    RectTransform& root = canvas.rectTransform();
    Walk walk{&canvas, {}, true, canvas.renderMode != RenderMode::WorldSpace};
    if (!VisitComponents(canvas.gameObject(), root, walk)) return;
    for (auto& child : canvas.gameObject().children()) Visit(*child, root, walk);
}

// walk is taken by value: VisitComponents changes this object's copy, which its children then
// receive, while its siblings start from the parent's state. The rectangle is placed before the
// children, since they are laid out inside it.
void UiSystem::Visit(GameObject& o, RectTransform& parent, Walk walk) {
    if (!o.activeSelf()) return;
    RectTransform& rt = RectTransformOf(o);
    if (rt.LayOutIn(parent, *walk.canvas)) ++_laidOut;
    if (!VisitComponents(o, rt, walk)) return;
    for (auto& child : o.children()) Visit(*child, rt, walk);
}

namespace {
enum Role : uint8_t { kCanvas, kGroup, kMask, kLayout, kButton, kGraphic };
}  // namespace

void UiSystem::RefreshParts(GameObject& o, RectTransform& rt) {
    // Instance ids are never reused, so the key changes whenever a component comes or goes.
    uint64_t key = 1469598103934665603ull;
    // The cast to 32 bits first keeps a negative id from being sign-extended over the upper half
    // of the key. While the key stays the same, the cached roles are reused and the dynamic_casts
    // below are skipped.
    for (auto& c : o.components())
        key = (key ^ static_cast<uint64_t>(static_cast<uint32_t>(c->GetInstanceID()))) * 1099511628211ull;
    if (key == rt._partsKey) return;
    rt._partsKey = key;
    rt._parts.clear();
    for (auto& c : o.components()) {
        Component* comp = c.get();
        if (dynamic_cast<Canvas*>(comp))
            rt._parts.push_back({kCanvas, comp});
        else if (dynamic_cast<CanvasGroup*>(comp))
            rt._parts.push_back({kGroup, comp});
        else if (dynamic_cast<RectMask2D*>(comp))
            rt._parts.push_back({kMask, comp});
        else if (dynamic_cast<LayoutGroup*>(comp))
            rt._parts.push_back({kLayout, comp});
        else if (dynamic_cast<Button*>(comp))
            rt._parts.push_back({kButton, comp});
        else if (dynamic_cast<Graphic*>(comp))
            rt._parts.push_back({kGraphic, comp});
    }
}

bool UiSystem::VisitComponents(GameObject& o, RectTransform& rt, Walk& walk) {
    RefreshParts(o, rt);
    // Groups, masks and layout groups first: they apply to this object's own graphics too.
    for (const auto& part : rt._parts) {
        Component* c = part.component;
        if (!c->enabled() || c->IsDestroyRequested()) {
            // Returning false makes the caller skip the children too, so a disabled nested canvas
            // hides its whole subtree. Other disabled components merely lose their own effect.
            if (part.role == kCanvas && c != walk.canvas) return false;  // a hidden nested canvas
            continue;
        }
        if (part.role == kGroup) {
            auto* group = static_cast<CanvasGroup*>(c);
            // Resets alpha and both flags but not the clip: masks above still apply. World-space
            // canvases stay unhittable even here.
            if (group->ignoreParentGroups) {
                walk.context.alpha = 1;
                walk.interactable = true;
                walk.blocks = walk.canvas->renderMode != RenderMode::WorldSpace;
            }
            walk.context.alpha *= group->alpha;
            walk.interactable &= group->interactable;
            walk.blocks &= group->blocksRaycasts;
        } else if (part.role == kMask) {
            walk.context.clip = Intersect(walk.context.clip, rt.screenRect());
        } else if (part.role == kLayout) {
            // Runs before the children are visited, so their LayOutIn comes after the group has
            // arranged them.
            static_cast<LayoutGroup*>(c)->ArrangeChildren(rt);
        }
    }
    for (const auto& part : rt._parts) {
        Component* c = part.component;
        if (!c->isActiveAndEnabled() || c->IsDestroyRequested()) continue;
        if (part.role == kButton) static_cast<Button*>(c)->ApplyGroupState(walk.interactable);
        if (part.role == kGraphic) {
            auto* g = static_cast<Graphic*>(c);
            // The context is copied into the item, which so keeps the alpha and clip in force
            // here. Parents are appended before their children, which therefore draw over them.
            _items.push_back({walk.canvas, g, &rt, walk.context, walk.blocks && g->raycastTarget});
        }
    }
    return true;
}

void UiSystem::BuildDrawList(UiDrawList& list) {
    UpdateLayout();
    for (const DrawItem& item : _items)
        if (item.context.alpha > 0) item.graphic->Populate(list, *item.rect, item.context);
    if (auto* focus = FocusNavigator::Find()) focus->DrawRing(list);
}

const Canvas* UiSystem::CanvasAt(Vector2 p) const {
    GameObject* hit = Raycast(p);
    if (!hit) return nullptr;
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (&it->graphic->gameObject() == hit) return it->canvas;
    return nullptr;
}

bool UiSystem::IsClickable(Button& button, bool layoutAgain) {
    if (!button.IsInteractable()) return false;
    auto* rect = button.gameObject().GetComponent<RectTransform>();
    if (!rect) return false;
    if (layoutAgain || _laidOutFrame != Time::frameCount()) UpdateLayout();
    // A click goes to the nearest click handler above the graphic it hits.
    GameObject* hit = Raycast(rect->screenRect().center());
    return GetEventHandler<IPointerClickHandler>(hit) == &button.gameObject();
}

GameObject* UiSystem::Raycast(Vector2 p) const {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (!it->raycast || it->context.alpha * it->graphic->HitAlpha() <= 0) continue;
        if (!InsideClip(it->context.clip, p) || !it->rect->ContainsScreenPoint(p)) continue;
        return &it->graphic->gameObject();
    }
    return nullptr;
}

PointerEventData* UiSystem::FindPointer(int id) {
    for (auto& p : _pointers)
        if (p.pointerId == id) return &p;
    return nullptr;
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
    for (auto& p : _pointers)
        if (p.pointerId == pointerId) return static_cast<bool>(p.rawPointerPress);
    return false;
}

void UiSystem::ProcessPointer(const input::InputEvent& e) {
    using input::InputEventType;
    // A move of a pointer that drags nothing reaches no handler and hits nothing.
    if (e.type == InputEventType::PointerMove) {
        PointerEventData* moved = FindPointer(e.pointerId);
        if (moved && !moved->pointerDrag) {
            moved->delta = e.position - moved->position;
            moved->position = e.position;
            return;
        }
    }
    // Handlers of earlier events may have moved, shown or hidden things.
    UpdateLayout();
    if (e.type == InputEventType::PointerDown) {
        PointerEventData* slot = FindPointer(e.pointerId);
        if (!slot) slot = &_pointers.emplace_back();
        PointerEventData& p = *slot;
        p = {};
        p.pointerId = e.pointerId;
        p.position = p.pressPosition = e.position;
        GameObject* hit = Raycast(e.position);
        p.pointerCurrentRaycast = Ref<GameObject>(hit);
        p.rawPointerPress = Ref<GameObject>(hit);
        p.eligibleForClick = true;
        // Without a down handler, the nearest click handler becomes the pressed object, so it can
        // still be clicked on release.
        GameObject* press = GetEventHandler<IPointerDownHandler>(hit);
        if (press)
            ExecuteEvent<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
        else
            press = GetEventHandler<IPointerClickHandler>(hit);
        p.pointerPress = Ref<GameObject>(press);
        // Looked up separately from the press, so the two may be different objects, such as a
        // button inside a draggable list; ProcessDrag settles which one keeps the pointer.
        GameObject* drag = GetEventHandler<IDragHandler>(hit);
        p.pointerDrag = Ref<GameObject>(drag);
        if (drag)
            ExecuteEvent<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
        return;
    }
    PointerEventData* found = FindPointer(e.pointerId);
    if (!found) return;
    PointerEventData& p = *found;
    p.delta = e.position - p.position;
    p.position = e.position;
    if (e.type == InputEventType::PointerMove) {
        ProcessDrag(p);
        return;
    }
    // Release.
    GameObject* hit = Raycast(e.position);
    p.pointerCurrentRaycast = Ref<GameObject>(hit);
    GameObject* pressed = p.pointerPress.Get();
    ExecuteEvent<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // The click needs the release to resolve to the same object as the press, though the graphic
    // hit may be a different one beneath it. ProcessDrag clears eligibleForClick when another
    // object takes the drag.
    if (pressed && p.eligibleForClick && GetEventHandler<IPointerClickHandler>(hit) == pressed)
        ExecuteEvent<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.dragging)
        ExecuteEvent<IEndDragHandler>(p.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    // Copied because p refers into _pointers, and erase_if moves elements while the predicate
    // still runs.
    int id = p.pointerId;
    std::erase_if(_pointers, [id](const PointerEventData& d) { return d.pointerId == id; });
}

void UiSystem::ProcessDrag(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.Get();
    if (!drag) return;
    if (!p.dragging) {
        // Measured from the press point, not from the last move. With a threshold of 10, a press
        // at (100, 100) moved to (106, 107) is about 9.2 away and waits; at (106, 108) it is
        // exactly 10 away and the drag begins.
        if (p.useDragThreshold && glm::length(p.position - p.pressPosition) < dragThreshold) return;
        p.dragging = true;
        ExecuteEvent<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
    }
    // A drag taken over by another object releases the pressed one: no click follows.
    if (GameObject* pressed = p.pointerPress.Get(); pressed && pressed != drag) {
        ExecuteEvent<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        // Cleared so that neither later moves nor the release send this object another
        // OnPointerUp.
        p.pointerPress.Reset();
    }
    ExecuteEvent<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
}

}  // namespace engine::ui
