/*
 * Runs a frame's Start calls, update callbacks and destructions over the scene graph. Start and
 * destroy requests wait in shared queues of weak handles until their pass drains them, so an entry
 * whose object has gone reads as null and is skipped. Dispatch walks a flat list per scene and
 * phase, rebuilt from the tree when its dirty bit is set. Component callbacks run under a catch
 * for std::exception, so one that throws such an error is logged and the rest still run.
 */
#include "engine/core/PlayerLoop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// The enum value serves both as an array index and as a shift count, so the phase masks must
// follow the enum's order.
static_assert(kFixedUpdatePhase == 1u << static_cast<int>(PlayerLoop::Callback::FixedUpdate));
static_assert(kUpdatePhase == 1u << static_cast<int>(PlayerLoop::Callback::Update));
static_assert(kLateUpdatePhase == 1u << static_cast<int>(PlayerLoop::Callback::LateUpdate));

namespace {

struct LoopState {
    std::vector<Ref<Component>> pendingStart;
    // Kept between passes so that the swap in RunStartPass reuses both buffers.
    std::vector<Ref<Component>> startBatch;
    std::vector<Ref<Object>> pendingDestroy;
};

LoopState& State() {
    static LoopState state;
    return state;
}

// Runs one callback with c as the starter for its whole duration. Only std::exception is caught;
// anything else thrown leaves through the caller.
template <class F>
void Guarded(Component& c, const char* what, F&& f) {
    detail::StartedBy starter(c);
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
        // The batch is empty here, so the swap also empties the queue. Starts scheduled by a
        // running Start land in the queue and run in the next round of this same pass.
        std::swap(s.startBatch, s.pendingStart);
        for (size_t i = 0; i < s.startBatch.size(); ++i) {
            Component* c = s.startBatch[i].Get();
            // A component disabled before its first frame is scheduled again when enabled.
            if (!c || c->_started || !c->_live || c->IsDestroyRequested()) continue;
            // Set before the call, so a duplicate entry is skipped and a Start that throws is not
            // retried.
            c->_started = true;
            Guarded(*c, "Start", [c] { c->Start(); });
        }
        s.startBatch.clear();
    }
}

void PlayerLoop::ScheduleDestroy(Object& o) {
    // The flag takes effect at once: start and update calls pass over the object while it still
    // exists.
    o._destroyRequested = true;
    State().pendingDestroy.emplace_back(&o);
}

void PlayerLoop::RunDestroyPhase() {
    auto& s = State();
    // Handlers may destroy more; those go in the same phase.
    for (size_t i = 0; i < s.pendingDestroy.size(); ++i) {
        // Null when an earlier entry already destroyed it, such as a child queued after its
        // parent, or an object queued twice.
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

// Forgets the queued work without running it; the objects stay, and their destroy-requested flags
// stay set.
void PlayerLoop::Reset() {
    auto& s = State();
    s.pendingStart.clear();
    s.startBatch.clear();
    s.pendingDestroy.clear();
}

// Parents come before children. Components that never awoke get no OnDestroy, and neither does the
// transform.
void PlayerLoop::CallOnDestroy(GameObject& o) {
    for (size_t i = 0; i < o._components.size(); ++i) {
        Component& c = *o._components[i];
        if (c._awoken && &c != o._transform) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    for (size_t i = 0; i < o._children.size(); ++i) CallOnDestroy(*o._children[i]);
}

// The order matters: deactivation first, then OnDestroy over the whole tree while all of its
// objects still exist, and only then is the root detached and freed.
void PlayerLoop::DestroyNow(GameObject& root) {
    root._destroyRequested = true;
    if (!root._dormant && root._activeInHierarchy) root.Deactivate();
    CallOnDestroy(root);
    auto owned = root.Detach();
    owned.reset();
}

void PlayerLoop::DestroyComponentNow(Component& c) {
    c._destroyRequested = true;
    if (c._live) {
        // Cleared before the call, so OnDisable already sees the component as not live.
        c._live = false;
        Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
    }
    if (c._awoken) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    auto& list = c._gameObject->_components;
    auto it = std::find_if(list.begin(), list.end(), [&c](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        GameObject& o = *c._gameObject;
        // _componentPhases runs parallel to _components, so both lose the same index. The phase
        // counts are lowered first, while c can still be read; c must not be used after the last
        // erase.
        o.CountWants(c._callbackPhases, -1);
        o._componentPhases.erase(o._componentPhases.begin() + (it - list.begin()));
        list.erase(it);
    }
}

void PlayerLoop::CollectCallbacks(std::uint8_t bit, int phase, GameObject& o, std::vector<Component*>& out) {
    // A zero count skips the children too, so _wants has to cover the whole subtree.
    if (o._wants[phase] == 0) return;
    for (size_t i = 0; i < o._components.size(); ++i)
        if (o._componentPhases[i] & bit) out.push_back(o._components[i].get());
    for (size_t i = 0; i < o._children.size(); ++i) CollectCallbacks(bit, phase, *o._children[i], out);
}

void PlayerLoop::RebuildCallbacks(Scene& scene, int phase) {
    const auto bit = static_cast<std::uint8_t>(1u << phase);
    auto& list = scene._callbacks[phase];
    list.clear();
    for (size_t i = 0; i < scene._roots.size(); ++i) CollectCallbacks(bit, phase, *scene._roots[i], list);
    // Clears this phase's bit only: for LateUpdate, phase 2, bit is 4 and the other two bits stay
    // as they were.
    scene._callbacksDirty &= static_cast<std::uint8_t>(~bit);
}

bool PlayerLoop::IsCallable(const Component& c) {
    if (!c._live || !c._started || c._destroyRequested) return false;
    const GameObject& o = *c._gameObject;
    if (!o._activeInHierarchy || o._dormant) return false;
    // An object waiting for the destroy phase takes its children's calls with it.
    if (!State().pendingDestroy.empty())
        for (const GameObject* p = &o; p; p = p->_parent)
            if (p->_destroyRequested) return false;
    return true;
}

void PlayerLoop::Dispatch(Callback callback, const std::vector<Scene*>& scenes) {
    // Flat lists in tree order stand in for the depth-first walk. What a call changes is
    // seen as the walk would see it: calls check enabled and active state as they go, and
    // when the tree itself changes under the pass the list is rebuilt and the pass goes
    // on after the component that changed it. The pass stamp keeps a component that
    // moved ahead of the pass from running twice.
    static std::uint32_t s_pass = 0;
    // Each dispatch takes a new number, so a stamp left by FixedUpdate does not block the Update
    // that follows.
    const std::uint32_t pass = ++s_pass;
    const auto phase = static_cast<int>(callback);
    const auto bit = static_cast<std::uint8_t>(1u << phase);
    for (Scene* scene : scenes) {
        if (scene->_callbacksDirty & bit) RebuildCallbacks(*scene, phase);
        for (size_t i = 0; i < scene->_callbacks[phase].size(); ++i) {
            Component& c = *scene->_callbacks[phase][i];
            if (c._pass == pass || !IsCallable(c)) continue;
            // Stamped before the call, so a component that throws still counts as having run.
            c._pass = pass;
            try {
                detail::StartedBy starter(c);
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
                Log::Error("Update of {} on '{}' threw: {}", c.TypeName(), c._gameObject->name(), e.what());
            }
            if (scene->_callbacksDirty & bit) {
                RebuildCallbacks(*scene, phase);
                // With A, B, C listed and B running, moving A behind B gives B, A, C. The result
                // is 0, the loop steps to 1, A is skipped by its stamp and C runs next.
                i = ResumeAfter(scene->_callbacks[phase], c);
            }
        }
    }
}

size_t PlayerLoop::ResumeAfter(const std::vector<Component*>& list, const Component& last) {
    auto it = std::find(list.begin(), list.end(), &last);
    // Gone from this scene: start over; the stamps pass over what already ran.
    if (it == list.end()) return static_cast<size_t>(-1);
    return static_cast<size_t>(it - list.begin());
}

namespace {
// Visits an object's components before its children; an inactive or dormant object cuts off its
// whole subtree. State is checked just before each call, so changes made by earlier calls count.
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

// Walks the tree itself rather than the phase lists, which hold only components that override an
// update callback.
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
