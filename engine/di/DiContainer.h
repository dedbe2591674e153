#pragma once
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/di/Binding.h"
#include "engine/di/ClassInfo.h"
#include "engine/di/DiError.h"
#include "engine/di/TypeInfo.h"

namespace engine::di {

template <class C, class... Contracts>
class Binder;
class MultiBinder;
class SignalBus;

// A context's bindings and the instances made from them. Requests not answered here go
// to the parent. Objects the container makes live in its scene; the application
// context's container (no scene) puts them in the persistent scene.
class DiContainer {
public:
    explicit DiContainer(DiContainer* parent = nullptr, Scene* scene = nullptr);
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    DiContainer* parent() const { return _parent; }
    Scene* scene() const { return _scene; }

    // --- Binding (installers) ---------------------------------------------------------
    // Answers every listed contract with one binding (one shared instance when single).
    template <class First, class... Rest>
    Binder<First, First, Rest...> Bind();
    // Answers the class's declared interfaces (DI_REGISTER) and reaches its hooks.
    template <class C>
    auto BindInterfacesTo();
    // Same, and the class itself.
    template <class C>
    auto BindInterfacesAndSelfTo();
    // One binding per registered class declaring I, so std::vector<I*> lists them all.
    template <class I>
    MultiBinder BindAllImplementationsOf();
    // Runs another installer's binding step here.
    template <class InstallerT, class... A>
    void Install(A&&... args);
    // Declares a signal on the signal bus bound in this container.
    template <class S>
    void DeclareSignal();

    // --- Resolving --------------------------------------------------------------------
    template <class T>
    T& Resolve();
    template <class T>
    T* TryResolve();
    template <class T>
    std::shared_ptr<T> ResolveShared();
    template <class T>
    std::vector<T*> ResolveAll();
    // A new T built with injection but not bound: nobody else gets it.
    template <class T>
    std::shared_ptr<T> Instantiate();

    // --- Injecting scene objects ------------------------------------------------------
    // Calls the component's Construct (registered component classes; others are skipped).
    void Inject(Component& component);
    template <class C>
    void InjectInto(C& object);
    // Every component of root and its descendants, parent first, in hierarchy order.
    void InjectGameObject(GameObject& root, bool includeInactive = true);
    // A copy of a template in this container's scene (or under parent), injected before
    // it wakes.
    GameObject& InstantiatePrefab(const GameObject& prefab, Transform* parent = nullptr);
    // A new game object in this container's scene with C on it, injected, then woken.
    template <class C>
    C& InstantiateComponentOnNewGameObject(std::string name = {});

    // --- Context life cycle -----------------------------------------------------------
    // Creates eager instances and every instance a hook reaches, in binding order; no
    // binding may be added afterwards.
    void CreateEagerInstances();
    void RunStartHooks();
    void RunTickHooks();
    void RunDisposeHooks();
    void RunLateDisposeHooks();
    bool isBuilt() const { return _built; }
    size_t bindingCount() const { return _bindings.size(); }

    // --- Used by the binding and injection templates ----------------------------------
    Binding& AddBinding();
    void MarkDirty() { _indexDirty = true; }
    // The instance answering contract, cast to it; null only when optional.
    void* ResolvePtr(const TypeInfo* contract, const ResolveFrame* frame, bool optional,
                     const Instance** instance = nullptr);
    struct Resolved {
        void* ptr;
        const Instance* instance;
    };
    void ResolveAllPtr(const TypeInfo* contract, const ResolveFrame* frame, std::vector<Resolved>& out);
    Scene& TargetScene();
    std::vector<Scene*> SearchScenes();
    ResolveError ResolveFailure(const TypeInfo* requested, const ResolveFrame* frame, const std::string& problem) const;
    SignalBus& LocalSignalBus();

private:
    struct Entry {
        Binding* binding;
        CastFn cast;
    };
    struct HookTarget {
        const Instance* instance;
        void* hook;  // the IInitializable*, ITickable*, ... as void*
        const TypeInfo* type;
    };

    void EnsureIndex();
    const Instance& Produce(Binding& binding, const ResolveFrame* frame);
    bool FindIn(const TypeInfo* contract, const ResolveFrame* frame, Entry& pick, std::string& ambiguity);
    void CollectHooks(const Binding& binding, const Instance& instance);
    template <class F>
    void RunHooks(Hook hook, const char* what, F call);

    DiContainer* _parent;
    Scene* _scene;
    std::vector<std::unique_ptr<Binding>> _bindings;
    std::unordered_map<const TypeInfo*, std::vector<Entry>> _index;
    bool _indexDirty = false;
    std::deque<Instance> _transients;
    std::vector<HookTarget> _hooks[static_cast<size_t>(Hook::Count)];
    bool _built = false;
    bool _started = false;
    bool _disposed = false;
};

}  // namespace engine::di

#include "engine/di/Injection.h"
#include "engine/di/Binder.h"

namespace engine::di {

template <class T>
T& DiContainer::Resolve() {
    return *static_cast<T*>(ResolvePtr(TypeOf<T>(), nullptr, false));
}

template <class T>
T* DiContainer::TryResolve() {
    return static_cast<T*>(ResolvePtr(TypeOf<T>(), nullptr, true));
}

template <class T>
std::shared_ptr<T> DiContainer::ResolveShared() {
    return ResolveArg<std::shared_ptr<T>>(*this, nullptr);
}

template <class T>
std::vector<T*> DiContainer::ResolveAll() {
    return ResolveArg<std::vector<T*>>(*this, nullptr);
}

template <class T>
std::shared_ptr<T> DiContainer::Instantiate() {
    ResolveFrame frame{TypeOf<T>(), nullptr, nullptr};
    Instance made = CreateInjected<T>(*this, &frame);
    return std::shared_ptr<T>(made.owner, static_cast<T*>(made.ptr));
}

template <class C>
void DiContainer::InjectInto(C& object) {
    ResolveFrame frame{TypeOf<C>(), nullptr, nullptr};
    InjectMembers(*this, object, &frame);
}

template <class C>
C& DiContainer::InstantiateComponentOnNewGameObject(std::string name) {
    ResolveFrame frame{TypeOf<C>(), nullptr, nullptr};
    return *static_cast<C*>(NewComponentOnNewGameObject<C>(*this, name, &frame).ptr);
}

template <class InstallerT, class... A>
void DiContainer::Install(A&&... args) {
    InstallerT installer(std::forward<A>(args)...);
    installer.InstallBindings(*this);
}

}  // namespace engine::di

#include "engine/di/SignalBus.h"

namespace engine::di {

template <class S>
void DiContainer::DeclareSignal() {
    LocalSignalBus().DeclareSignal<S>();
}

}  // namespace engine::di
