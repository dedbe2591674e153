/*
 * Turns parameter lists into container lookups at compile time. CreateInjected reads the signature
 * in T::Inject, MakeWithArgs resolves its parameters through ResolveArg, and InjectMembers then
 * does the same for Construct. ResolveArg calls back into the container, which may build further
 * objects before it returns, so one request can recurse through a chain of dependencies. The
 * ResolveFrame passed along goes unchanged into those lookups. The traits at the top pick the
 * branch by type, so an unsupported parameter fails to compile.
 */
#pragma once
// Constructor and Construct(...) injection: the parameter list of a declared constructor
// or of a component's Construct member says what to resolve.
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"

namespace engine::di {

// An inherited Inject alias satisfies this too; CreateInjected compares the signature's class to
// catch that case.
template <class T>
concept HasInjectConstructor = requires { typename T::Inject; };
template <class T>
concept HasConstructMethod = requires { &T::Construct; };

// Lets RegisterClass decide whether to instantiate CreateInjected for T, which would otherwise
// stop the build for components, abstract classes and classes with no usable constructor.
template <class T>
constexpr bool IsContainerBuildable =
    !std::is_abstract_v<T> && !std::is_base_of_v<Component, T> &&
    (HasInjectConstructor<T> || std::is_default_constructible_v<T>);

// DI_INJECT(Foo(Bar&, Baz*)) makes Inject the function type Foo(Bar&, Baz*), so Result is Foo and
// the list is Bar&, Baz*.
template <class Sig>
struct SignatureArgs;
template <class R, class... P>
struct SignatureArgs<R(P...)> {
    using Result = R;
    using type = TypeList<P...>;
};

template <class M>
struct MethodArgs;
template <class K, class R, class... P>
struct MethodArgs<R (K::*)(P...)> {
    using type = TypeList<P...>;
};
// Since C++17 noexcept is part of a member function's type, so the form above would not match it.
template <class K, class R, class... P>
struct MethodArgs<R (K::*)(P...) noexcept> {
    using type = TypeList<P...>;
};

template <class T>
struct SharedPtrOf : std::false_type {};
template <class T>
struct SharedPtrOf<std::shared_ptr<T>> : std::true_type {
    using element = T;
};
template <class T>
struct RefOf : std::false_type {};
template <class T>
struct RefOf<Ref<T>> : std::true_type {
    using element = T;
};
template <class T>
struct VectorOf : std::false_type {};
template <class T, class A>
struct VectorOf<std::vector<T, A>> : std::true_type {
    using element = T;
};

// The contract a list element names.
template <class E>
struct ListTarget {
    using type = std::remove_cv_t<std::remove_pointer_t<E>>;
};
template <class T>
struct ListTarget<std::shared_ptr<T>> {
    using type = std::remove_cv_t<T>;
};
template <class T>
struct ListTarget<Ref<T>> {
    using type = std::remove_cv_t<T>;
};

// One element of a std::vector<...> parameter: T*, std::shared_ptr<T> or Ref<T>.
template <class E>
E ListElement(const DiContainer::Resolved& r) {
    if constexpr (std::is_pointer_v<E>) {
        return static_cast<E>(r.ptr);
    } else if constexpr (SharedPtrOf<E>::value) {
        using T = typename SharedPtrOf<E>::element;
        // Shares the instance's ownership but points at the contract's address, which can differ
        // from the object's own under multiple inheritance.
        return std::shared_ptr<T>(r.instance->owner, static_cast<T*>(r.ptr));
    } else {
        static_assert(RefOf<E>::value, "a list parameter holds T*, std::shared_ptr<T> or Ref<T>");
        using T = typename RefOf<E>::element;
        return Ref<T>(static_cast<T*>(r.ptr));
    }
}

// Resolves one parameter. T& (or const T&) must be bound; T* is optional (null when
// nothing answers); std::shared_ptr<T> shares a plain service; Ref<T> is a weak handle to
// a scene object; std::vector<...> lists every binding of T; DiContainer& is the building
// container itself.
template <class P>
decltype(auto) ResolveArg(DiContainer& c, const ResolveFrame* f) {
    using D = std::remove_cvref_t<P>;
    // Without this case DiContainer& would reach the last branch and be looked up as a bound
    // contract.
    if constexpr (std::is_same_v<D, DiContainer>) {
        return static_cast<DiContainer&>(c);
    } else if constexpr (std::is_pointer_v<D>) {
        using T = std::remove_cv_t<std::remove_pointer_t<D>>;
        // The void* was already cast to the contract T, so it must become T* before any const is
        // put back.
        return static_cast<D>(static_cast<T*>(c.ResolvePtr(TypeOf<T>(), f, true)));
    } else if constexpr (SharedPtrOf<D>::value) {
        using T = std::remove_cv_t<typename SharedPtrOf<D>::element>;
        const Instance* instance = nullptr;
        auto* p = static_cast<T*>(c.ResolvePtr(TypeOf<T>(), f, false, &instance));
        return D(std::shared_ptr<T>(instance->owner, p));
    } else if constexpr (RefOf<D>::value) {
        using T = std::remove_cv_t<typename RefOf<D>::element>;
        return D(static_cast<T*>(c.ResolvePtr(TypeOf<T>(), f, false)));
    } else if constexpr (VectorOf<D>::value) {
        using E = typename VectorOf<D>::element;
        using T = typename ListTarget<E>::type;
        std::vector<DiContainer::Resolved> found;
        c.ResolveAllPtr(TypeOf<T>(), f, found);
        D list;
        list.reserve(found.size());
        for (auto& r : found) list.push_back(ListElement<E>(r));
        return list;
    } else {
        static_assert(std::is_lvalue_reference_v<P>,
                      "inject by T&, T*, std::shared_ptr<T>, Ref<T>, std::vector<...> or DiContainer&");
        // With decltype(auto) this returns D&, so the bound object itself is passed on, not a
        // copy.
        return *static_cast<D*>(c.ResolvePtr(TypeOf<D>(), f, false));
    }
}

// Arguments are resolved left to right (a braced list guarantees the order), so singles
// a constructor needs are made in the order of its parameters.
template <class T, class... P>
std::shared_ptr<T> MakeWithArgs(DiContainer& c, const ResolveFrame* f, TypeList<P...>) {
    (void)c;
    (void)f;
    // Reference results are stored as references and handles or lists by value, and the move below
    // turns those values into rvalues. A constructor can therefore take std::vector<T*> or const
    // std::vector<T*>&, but not std::vector<T*>&.
    std::tuple<decltype(ResolveArg<P>(c, f))...> args{ResolveArg<P>(c, f)...};
    return std::apply([](auto&&... a) { return std::make_shared<T>(std::forward<decltype(a)>(a)...); },
                      std::move(args));
}

template <class T, class... P>
void CallConstruct(DiContainer& c, T& object, const ResolveFrame* f, TypeList<P...>) {
    (void)c;
    (void)f;
    std::tuple<decltype(ResolveArg<P>(c, f))...> args{ResolveArg<P>(c, f)...};
    std::apply([&object](auto&&... a) { object.Construct(std::forward<decltype(a)>(a)...); }, std::move(args));
}

template <class T>
void InjectMembers(DiContainer& c, T& object, const ResolveFrame* f) {
    if constexpr (HasConstructMethod<T>) {
        CallConstruct(c, object, f, typename MethodArgs<decltype(&T::Construct)>::type{});
    } else {
        (void)c;
        (void)object;
        (void)f;
    }
}

// Erases T so that ClassInfo can store the address of one function per component class. The cast
// is unchecked: component must really be a T.
template <class T>
void InjectComponentErased(DiContainer& c, Component& component, const ResolveFrame* f) {
    InjectMembers(c, static_cast<T&>(component), f);
}

template <class T>
Instance CreateInjected(DiContainer& c, const ResolveFrame* f) {
    static_assert(!std::is_base_of_v<Component, T>,
                  "a component is bound FromNewComponentOnNewGameObject, FromComponentInHierarchy, "
                  "FromComponentInNewPrefab or FromInstance");
    std::shared_ptr<T> made;
    if constexpr (HasInjectConstructor<T>) {
        using Sig = SignatureArgs<typename T::Inject>;
        // Take B derived from A, where only A uses DI_INJECT: B::Inject is A(...), so Result is A
        // and the build stops here.
        static_assert(std::is_same_v<typename Sig::Result, T>,
                      "the DI_INJECT constructor belongs to a base class; declare one for this class");
        made = MakeWithArgs<T>(c, f, typename Sig::type{});
    } else {
        static_assert(std::is_default_constructible_v<T>,
                      "give the class a default constructor or declare its constructor with DI_INJECT");
        made = std::make_shared<T>();
    }
    // Construct runs on a finished object, so its dependencies are resolved after the
    // constructor's. If it throws, made releases the object.
    InjectMembers(c, *made, f);
    return Instance{made.get(), made, {}, false};
}

// Built dormant so that Construct runs before Awake; woken once injected.
template <class C>
Instance NewComponentOnNewGameObject(DiContainer& c, const std::string& name, const ResolveFrame* f) {
    static_assert(std::is_base_of_v<Component, C>, "only components go on a new game object");
    Scene& scene = c.TargetScene();
    GameObject* object;
    C* component;
    {
        DormantScope dormant;
        object = &scene.CreateGameObject(name.empty() ? TypeOf<C>()->shortName : name);
        component = &object->AddComponent<C>();
    }
    // The dormant scope has ended, so objects built while resolving Construct's arguments are not
    // created under it.
    InjectMembers(c, *component, f);
    WakeHierarchy(*object);
    return SceneObjectInstance(component);
}

}  // namespace engine::di
