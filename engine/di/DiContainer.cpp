/*
 * Finds, makes and keeps the objects that bindings describe. A request goes through the type index
 * of this container and then its parents; the chosen binding's instance comes from Produce, which
 * reuses or makes it, and is cast to the requested contract. Stack-held ResolveFrames link each
 * nested request to its consumer, for conditions, cycle checks and error texts. Bindings are added
 * first, then CreateEagerInstances closes the container and collects hook targets, after which the
 * start, tick and dispose hooks run over them.
 */
#include "engine/di/DiContainer.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::di {

DiContainer::DiContainer(DiContainer* parent, Scene* scene) : _parent(parent), _scene(scene) {}

DiContainer::~DiContainer() = default;

// Returns a blank binding for the caller to fill in. It is held by pointer, so the reference
// survives later additions. Its contracts must be set before the next lookup, because EnsureIndex
// reads them then and clears the dirty flag.
Binding& DiContainer::AddBinding() {
    if (_built) throw DiError("Cannot add a binding: this context is already built");
    auto binding = std::make_unique<Binding>();
    binding->order = static_cast<int>(_bindings.size());
    _bindings.push_back(std::move(binding));
    _indexDirty = true;
    return *_bindings.back();
}

void DiContainer::EnsureIndex() {
    if (!_indexDirty) return;
    _index.clear();
    for (auto& b : _bindings)
        for (auto& contract : b->contracts) _index[contract.type].push_back(Entry{b.get(), contract.cast});
    _indexDirty = false;
}

namespace {
// Frames lead from the innermost step outward, so the names are collected and then reversed. If A
// needs B and B asks for C, the result is "A -> B -> C".
std::string Chain(const TypeInfo* requested, const ResolveFrame* frame) {
    std::vector<const std::string*> names;
    for (const ResolveFrame* f = frame; f; f = f->parent) names.push_back(&f->consumer->name);
    std::string chain;
    for (auto it = names.rbegin(); it != names.rend(); ++it) chain += **it + " -> ";
    return chain + requested->name;
}

}  // namespace

ResolveError DiContainer::ResolveFailure(const TypeInfo* requested, const ResolveFrame* frame,
                                         const std::string& problem) const {
    std::string text = "Unable to resolve '" + requested->name + "'";
    if (frame) text += " while building '" + frame->consumer->name + "'";
    return ResolveError(text + ": " + problem + ". Resolution chain: " + Chain(requested, frame));
}

// Picks the binding of contract in this container that answers the frame's consumer.
// Bindings made for that consumer win over general ones.
bool DiContainer::FindIn(const TypeInfo* contract, const ResolveFrame* frame, Entry& pick,
                         std::string& ambiguity) {
    EnsureIndex();
    auto it = _index.find(contract);
    if (it == _index.end()) return false;
    const TypeInfo* consumer = frame ? frame->consumer : nullptr;
    int matches = 0;
    bool conditional = false;
    for (const Entry& e : it->second) {
        if (!e.binding->AnswersConsumer(consumer)) continue;
        bool forConsumer = !e.binding->consumers.empty();
        // The first binding made for this consumer discards the general matches counted so far.
        // Two general bindings followed by one for the consumer count 1, 2, then reset and end at
        // 1, so there is no ambiguity.
        if (forConsumer && !conditional) {
            conditional = true;
            matches = 0;
        } else if (!forConsumer && conditional) {
            continue;
        }
        if (matches++ == 0) pick = e;
    }
    if (matches > 1) {
        ambiguity = std::to_string(matches) + " bindings match (";
        bool first = true;
        // Repeats the filter of the loop above, so the names listed are exactly the matches
        // counted.
        for (const Entry& e : it->second) {
            if (!e.binding->AnswersConsumer(consumer) || (conditional && e.binding->consumers.empty()))
                continue;
            ambiguity += (first ? "" : ", ") + e.binding->concrete->name;
            first = false;
        }
        ambiguity += ")";
    }
    return matches > 0;
}

// The nearest container with a match wins, hiding the parents' bindings for the same contract.
// optional covers only a missing binding: an ambiguous one, or a failure while making the
// instance, still throws.
void* DiContainer::ResolvePtr(const TypeInfo* contract, const ResolveFrame* frame, bool optional,
                              const Instance** instance) {
    Entry pick{};
    std::string ambiguity;
    for (DiContainer* c = this; c; c = c->_parent) {
        if (!c->FindIn(contract, frame, pick, ambiguity)) continue;
        if (!ambiguity.empty()) throw ResolveFailure(contract, frame, ambiguity);
        // Produced by the container that holds the binding, not the one asked, so its maker is
        // handed that container as owner.
        const Instance& made = c->Produce(*pick.binding, frame);
        if (instance) *instance = &made;
        // The instance points at the concrete type; the cast adjusts the address to the contract's
        // base.
        return pick.cast(made.ptr);
    }
    if (optional) return nullptr;
    std::string problem = "no binding found";
    // Bindings kept for other consumers are the usual cause; say so.
    for (DiContainer* c = this; c; c = c->_parent) {
        c->EnsureIndex();
        auto it = c->_index.find(contract);
        if (it == c->_index.end()) continue;
        // Any entry still found here has turned the consumer down, or the search above would have
        // used it. The text grows to "(bindings for other consumers only: A/B, C)".
        for (const Entry& e : it->second) {
            problem += problem == "no binding found" ? " (bindings for other consumers only: " : ", ";
            for (size_t i = 0; i < e.binding->consumers.size(); ++i)
                problem += (i ? "/" : "") + e.binding->consumers[i]->name;
        }
    }
    if (problem != "no binding found") problem += ")";
    throw ResolveFailure(contract, frame, problem);
}

void DiContainer::ResolveAllPtr(const TypeInfo* contract, const ResolveFrame* frame,
                                std::vector<Resolved>& out) {
    // Parents go first, so outer instances precede this container's own. Unlike ResolvePtr,
    // nothing is hidden and general bindings count beside those for the consumer.
    if (_parent) _parent->ResolveAllPtr(contract, frame, out);
    EnsureIndex();
    auto it = _index.find(contract);
    if (it == _index.end()) return;
    const TypeInfo* consumer = frame ? frame->consumer : nullptr;
    const std::vector<Entry> entries = it->second;  // making an instance may rebuild the index
    for (const Entry& e : entries) {
        if (!e.binding->AnswersConsumer(consumer)) continue;
        const Instance& made = Produce(*e.binding, frame);
        out.push_back(Resolved{e.cast(made.ptr), &made});
    }
}

// Gives the kept instance of a single binding, or makes one. The frame chain must include every
// binding under construction, since it is what reveals a cycle.
const Instance& DiContainer::Produce(Binding& b, const ResolveFrame* frame) {
    // A transient binding is made anew each time, unless it has no maker and already holds an
    // instance, which is then handed out.
    if (b.made && (!b.transient || !b.make)) {
        if (!b.single.Alive())
            throw ResolveFailure(b.concrete, frame,
                                 "its bound instance of '" + b.concrete->name + "' was destroyed");
        return b.single;
    }
    // If A needs B and B needs A, the second request for A finds A's binding in the chain and
    // throws instead of recursing without end.
    for (const ResolveFrame* f = frame; f; f = f->parent)
        if (f->binding == &b) throw ResolveFailure(b.concrete, frame, "dependency cycle");
    // A null cast means a contract cannot be reached from the concrete type; checked before
    // making, so nothing is built in vain.
    bool castsComplete = std::all_of(b.contracts.begin(), b.contracts.end(), [](auto& c) { return c.cast; });
    if (!castsComplete)
        throw ResolveFailure(b.concrete, frame,
                             "its binding names no class implementing every contract (use To<...>())");
    if (!b.make) throw ResolveFailure(b.concrete, frame, "its binding says nothing about how to make it");
    // Lives on this stack frame, so a maker must not keep the pointer after it returns.
    ResolveFrame next{b.concrete, &b, frame};
    Instance made = b.make(*this, b, &next);
    if (b.transient) return _transients.emplace_back(std::move(made));
    b.single = std::move(made);
    // Set only once the maker has returned; if it throws, the binding stays unmade and a later
    // request tries again.
    b.made = true;
    return b.single;
}

void DiContainer::Inject(Component& component) {
    // typeid on the reference gives the component's actual class, not Component.
    const ClassInfo* info = ClassRegistry::Find(typeid(component));
    if (!info || !info->inject) return;
    // Has no binding, so the cycle check passes over it, but consumer conditions and error chains
    // still see the component's type.
    ResolveFrame frame{info->type, nullptr, nullptr};
    info->inject(*this, component, &frame);
}

void DiContainer::InjectGameObject(GameObject& root, bool includeInactive) {
    // Tested again for each child, so an inactive branch is skipped along with everything below
    // it.
    if (!includeInactive && !root.activeInHierarchy()) return;
    // Construct may add components or children; indices keep up with that.
    for (size_t i = 0; i < root.components().size(); ++i) {
        Component& c = *root.components()[i];
        if (&c != &root.transform()) Inject(c);
    }
    for (size_t i = 0; i < root.children().size(); ++i)
        InjectGameObject(*root.children()[i], includeInactive);
}

// The order matters: the copy stays dormant until its components are injected, so they can use
// their dependencies when they wake.
GameObject& DiContainer::InstantiatePrefab(const GameObject& prefab, Transform* parent) {
    GameObject& copy =
        parent ? InstantiateDormant(prefab, parent) : InstantiateDormant(prefab, TargetScene());
    InjectGameObject(copy);
    WakeHierarchy(copy);
    return copy;
}

Scene& DiContainer::TargetScene() {
    if (_scene) return *_scene;
    Engine* engine = Engine::Current();
    if (!engine) throw DiError("Making scene objects from the application context needs a running engine");
    return engine->scenes().persistentScene();
}

// Without a scene of its own, looks in the persistent scene first and then the active one. With no
// engine running the list is empty, where TargetScene throws.
std::vector<Scene*> DiContainer::SearchScenes() {
    if (_scene) return {_scene};
    Engine* engine = Engine::Current();
    if (!engine) return {};
    std::vector<Scene*> scenes{&engine->scenes().persistentScene()};
    if (Scene* active = engine->scenes().activeScene()) scenes.push_back(active);
    return scenes;
}

// Looks in this container alone, so a bus installed only in a parent does not count.
SignalBus& DiContainer::LocalSignalBus() {
    EnsureIndex();
    auto it = _index.find(TypeOf<SignalBus>());
    if (it == _index.end())
        throw DiError(
            "Cannot declare a signal: no signal bus is installed in this context (install SignalBusInstaller "
            "first)");
    return *static_cast<SignalBus*>(
        it->second.front().cast(Produce(*it->second.front().binding, nullptr).ptr));
}

// Keeps the instance's address to check on each run that it is alive, so the instance must not
// move afterwards. The hook pointer is cast once, here.
void DiContainer::CollectHooks(const Binding& b, const Instance& instance) {
    for (size_t h = 0; h < static_cast<size_t>(Hook::Count); ++h)
        if (b.Reaches(static_cast<Hook>(h)))
            _hooks[h].push_back(HookTarget{&instance, b.hookCasts[h](instance.ptr), b.concrete});
}

void DiContainer::CreateEagerInstances() {
    if (_built) return;
    EnsureIndex();
    // An index rather than an iterator, because a maker can still add bindings until _built is
    // set, and those get their turn too.
    for (size_t i = 0; i < _bindings.size(); ++i) {
        Binding& b = *_bindings[i];
        // Only a quick test that there is some mask and some cast; CollectHooks matches them hook
        // by hook. A hooked binding is made here even if it is not eager.
        bool hooked = (b.hookMask & kAllHooks) && std::any_of(b.hookCasts.begin(), b.hookCasts.end(),
                                                              [](CastFn f) { return f != nullptr; });
        if (!b.eager && !hooked) continue;
        const Instance& made = Produce(b, nullptr);
        // Targets are collected in binding order, which is the order all the hooks run in, dispose
        // included.
        if (hooked) CollectHooks(b, made);
    }
    _built = true;
}

template <class F>
void DiContainer::RunHooks(Hook hook, const char* what, F call) {
    auto& targets = _hooks[static_cast<size_t>(hook)];
    for (size_t i = 0; i < targets.size(); ++i) {
        const HookTarget& t = targets[i];
        // A scene object may have been destroyed since it was collected; its hooks are then
        // skipped.
        if (!t.instance->Alive()) continue;
        // Caught per target, so one failing hook is logged and the rest still run.
        try {
            call(t.hook);
        } catch (const std::exception& e) {
            Log::Error("{} hook of '{}' threw: {}", what, t.type->name, e.what());
        }
    }
}

void DiContainer::RunStartHooks() {
    if (_started || _disposed) return;
    // Set before the hooks run, so a call from within one of them does nothing.
    _started = true;
    RunHooks(Hook::Start, "Start", [](void* h) { static_cast<IInitializable*>(h)->Initialize(); });
}

void DiContainer::RunTickHooks() {
    // Ticks run only between start and dispose.
    if (!_started || _disposed) return;
    RunHooks(Hook::Tick, "Per-frame", [](void* h) { static_cast<ITickable*>(h)->Tick(); });
}

void DiContainer::RunDisposeHooks() {
    if (_disposed) return;
    // Also ends ticking and rules out a later start.
    _disposed = true;
    RunHooks(Hook::Dispose, "Dispose", [](void* h) { static_cast<IDisposable*>(h)->Dispose(); });
}

void DiContainer::RunLateDisposeHooks() {
    RunHooks(Hook::LateDispose, "Late-dispose",
             [](void* h) { static_cast<ILateDisposable*>(h)->LateDispose(); });
}

}  // namespace engine::di
