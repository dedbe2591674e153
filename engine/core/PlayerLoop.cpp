/*
 * Runs component callbacks over the scene graph and holds the queues for work put off to later in
 * the frame. Start calls and destructions are queued as weak handles, so an entry whose object has
 * died meanwhile is skipped. The update phases walk each scene from its roots, an object's
 * components before its children. Handlers may add or schedule more while a walk runs, which is
 * why loops go by index and read the size again at each step.
 */
#include "engine/core/PlayerLoop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Dispatch derives its mask by shifting 1 by the enumerator, so LateUpdate, the third, is 1 << 2 =
// 4. Reordering the enum without the phase constants would call the wrong components.
static_assert(kFixedUpdatePhase == 1u << static_cast<int>(PlayerLoop::Callback::FixedUpdate));
static_assert(kUpdatePhase == 1u << static_cast<int>(PlayerLoop::Callback::Update));
static_assert(kLateUpdatePhase == 1u << static_cast<int>(PlayerLoop::Callback::LateUpdate));

namespace {

struct LoopState {
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Component>> startBatch;
    std::vector<Ref<Object>> pendingDestroy;
};

LoopState& State() {
    static LoopState state;
    return state;
}

template <class F>
void Guarded(Component& c, const char* what, F&& f) {
    // A throwing handler is logged and the caller carries on with the next one. Exceptions not
    // derived from std::exception pass through.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("{} of {} on '{}' threw: {}", what, c.TypeName(), c.gameObject().name(), e.what());
    }
}

}  // namespace

void PlayerLoop::ScheduleStart(Component& c) {
    State().pendingStart.emplace_back(&c);
}

void PlayerLoop::RunStartPass() {
    auto& s = State();
    while (!s.pendingStart.empty()) {
        // A Start that schedules more components appends to pendingStart, not to the batch being
        // walked. The outer loop then runs those in the same pass, until no more are added.
        std::swap(s.startBatch, s.pendingStart);
        for (size_t i = 0; i < s.startBatch.size(); ++i) {
            Component* c = s.startBatch[i].Get();
            // A component disabled before its first frame is scheduled again when enabled.
            if (!c || c->_started || !c->_live || c->IsDestroyRequested()) continue;
            // Set before the call, so a component that was queued twice or whose Start throws is
            // not started again.
            c->_started = true;
            Guarded(*c, "Start", [c] { c->Start(); });
        }
        s.startBatch.clear();
    }
}

void PlayerLoop::ScheduleDestroy(Object& o) {
    o._destroyRequested = true;
    State().pendingDestroy.emplace_back(&o);
}

void PlayerLoop::RunDestroyPhase() {
    auto& s = State();
    // Handlers may destroy more; those go in the same phase.
    for (size_t i = 0; i < s.pendingDestroy.size(); ++i) {
        // Empty when the object went earlier in this phase, for example with its parent or through
        // a second request for it.
        Object* o = s.pendingDestroy[i].Get();
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            DestroyNow(*go);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            DestroyComponentNow(*c);
        }
    }
    s.pendingDestroy.clear();
}

// Drops the queued work without calling any handler. Objects already marked for destruction keep
// their mark.
void PlayerLoop::Reset() {
    auto& s = State();
    s.pendingStart.clear();
    s.startBatch.clear();
    s.pendingDestroy.clear();
}

// Goes from parent to children and releases nothing itself, so each handler can still reach the
// rest of the tree. Components that never awoke get no OnDestroy, and the transform is passed
// over.
void PlayerLoop::CallOnDestroy(GameObject& o) {
    for (size_t i = 0; i < o._components.size(); ++i) {
        Component& c = *o._components[i];
        if (c._awoken && &c != o._transform) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    for (size_t i = 0; i < o._children.size(); ++i) CallOnDestroy(*o._children[i]);
}

void PlayerLoop::DestroyNow(GameObject& root) {
    root._destroyRequested = true;
    // The order matters: deactivate first, then OnDestroy for the whole subtree, and only then
    // detach and release it.
    if (!root._dormant && root._activeInHierarchy) root.Deactivate();
    CallOnDestroy(root);
    auto owned = root.Detach();
    owned.reset();
}

void PlayerLoop::DestroyComponentNow(Component& c) {
    c._destroyRequested = true;
    if (c._live) {
        // Cleared before the handler runs, so Dispatch no longer calls this component even if
        // OnDisable throws.
        c._live = false;
        Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (c._awoken) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    auto& list = c._gameObject->_components;
    // Looked up after the handlers have run, since they may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [&c](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        GameObject& o = *c._gameObject;
        // _componentPhases runs parallel to _components, so both lose the same index. The list
        // entry goes last: erasing it invalidates the iterator the index comes from, and the
        // component's phases must be read before that.
        o.CountWants(c._callbackPhases, -1);
        o._componentPhases.erase(o._componentPhases.begin() + (it - list.begin()));
        list.erase(it);
    }
}

void PlayerLoop::Dispatch(Callback callback, GameObject& o) {
    // The same depth-first walk as ever, but a subtree with nothing overriding this
    // callback is passed over: most of a level's objects have no per-frame work.
    const auto phase = static_cast<int>(callback);
    if (o._wants[phase] == 0) return;
    if (!o._activeInHierarchy || o._dormant || o._destroyRequested) return;
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << phase);
    for (size_t i = 0; i < o._components.size(); ++i) {
        // Skips components that don't override this callback without touching the component
        // itself.
        if (!(o._componentPhases[i] & bit)) continue;
        Component& c = *o._components[i];
        if (!c._live || !c._started || c._destroyRequested) continue;
        try {
            switch (callback) {
                case Callback::FixedUpdate:
                    c.FixedUpdate();
                    break;
                case Callback::Update:
                    c.Update();
                    break;
                case Callback::LateUpdate:
                    c.LateUpdate();
                    break;
            }
        } catch (const std::exception& e) {
            Log::Error("Update of {} on '{}' threw: {}", c.TypeName(), o.name(), e.what());
        }
        // A callback may have deactivated its own object; its remaining components and its
        // children are then left out of this phase.
        if (!o._activeInHierarchy) return;
    }
    for (size_t i = 0; i < o._children.size(); ++i) Dispatch(callback, *o._children[i]);
}

void PlayerLoop::Dispatch(Callback callback, const std::vector<Scene*>& scenes) {
    for (Scene* scene : scenes)
        for (size_t i = 0; i < scene->_roots.size(); ++i) Dispatch(callback, *scene->_roots[i]);
}

namespace {
template <class F>
void ForEachLive(GameObject& o, F& f) {
    if (!o.activeInHierarchy() || o.isDormant()) return;
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component& c = *o.components()[i];
        if (c.isActiveAndEnabled()) f(c);
    }
    for (size_t i = 0; i < o.children().size(); ++i) ForEachLive(*o.children()[i], f);
}
}  // namespace

void PlayerLoop::DispatchFocus(bool focused, const std::vector<Scene*>& scenes) {
    auto f = [focused](Component& c) {
        Guarded(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
    };
    for (Scene* scene : scenes)
        for (size_t i = 0; i < scene->_roots.size(); ++i) ForEachLive(*scene->_roots[i], f);
}

void PlayerLoop::DispatchQuit(const std::vector<Scene*>& scenes) {
    auto f = [](Component& c) { Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); };
    for (Scene* scene : scenes)
        for (size_t i = 0; i < scene->_roots.size(); ++i) ForEachLive(*scene->_roots[i], f);
}

}  // namespace engine
