/*
 * Fills in a Binding step by step while the binder's own type tracks the concrete class and its
 * contracts. The DiContainer templates at the end add a binding and set its types; chained calls
 * then edit that same binding in place, choosing its source, lifetime, hooks and consumers.
 * Factory lambdas are only stored here and get the container when they are run. Changing the
 * concrete class clears the source, so From... calls belong after To. MultiBinder applies one
 * setting to a group of bindings.
 */
#pragma once
// The fluent binding syntax installers use, e.g.
//   container.Bind<ILevelLoader, ILevelAnalyticsDataProvider>().To<LevelLoader>().AsSingle();
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/di/DiContainer.h"
#include "engine/di/Injection.h"

namespace engine::di {

// Gives null when C does not implement Contract. That occurs with the non-strict Retype: Bind<IA,
// IB>() starts with IA as its concrete class, so IB may have no cast until To names a real one.
template <class Contract, class C>
constexpr CastFn CastOrNull() {
    if constexpr (std::is_base_of_v<Contract, C>) {
        return &Upcast<Contract, C>;
    } else {
        return nullptr;
    }
}

// Maps a hook interface to the Hook value that WithHook uses as a bit position. Another type stops
// the build.
template <class H>
constexpr Hook HookOf() {
    if constexpr (std::is_same_v<H, IInitializable>)
        return Hook::Start;
    else if constexpr (std::is_same_v<H, ITickable>)
        return Hook::Tick;
    else if constexpr (std::is_same_v<H, IDisposable>)
        return Hook::Dispose;
    else {
        static_assert(std::is_same_v<H, ILateDisposable>, "not a hook interface");
        return Hook::LateDispose;
    }
}

// One bit for each of the four hooks above, covering Hook values 0 to 3.
constexpr uint8_t kAllHooks = 0xF;

// Configures one binding. C is the concrete type made; Contracts are what it answers.
template <class C, class... Contracts>
class Binder {
public:
    Binder(DiContainer& container, Binding& binding) : _container(container), _binding(binding) {}

    // The concrete class that answers the contracts.
    template <class D>
    Binder<D, Contracts...> To() {
        Binder<D, Contracts...> next(_container, _binding);
        // Retype clears the old source before UseConstructor sets the default one; swapped, the
        // new maker would be lost. D does not become a contract itself: Bind<IA>().To<A>() answers
        // for IA only.
        next.Retype();
        next.UseConstructor();
        return next;
    }

    Binder& AsSingle() {
        _binding.transient = false;
        return *this;
    }
    Binder& AsTransient() {
        _binding.transient = true;
        return *this;
    }
    // Created when the context is built, even if nobody asks for it.
    Binder& Eager() {
        _binding.eager = true;
        return *this;
    }
    // Answers only while one of these classes is being built or injected.
    template <class... Consumers>
    Binder& WhenInjectedInto() {
        // Assigns the list, so a second call replaces the first. Name all consumers in one call.
        _binding.consumers = {TypeOf<Consumers>()...};
        return *this;
    }

    // Registers the instance for one hook only (without binding its interfaces).
    template <class H>
    Binder& WithHook() {
        static_assert(std::is_base_of_v<H, C>, "the bound class does not implement this hook");
        // Bits add up, so WithStartHook().WithTickHook() selects both. A Hook value of 2, for
        // example, sets the bit worth 4.
        _binding.hookMask |= uint8_t(1u << static_cast<unsigned>(HookOf<H>()));
        return *this;
    }
    Binder& WithStartHook() { return WithHook<IInitializable>(); }
    Binder& WithTickHook() { return WithHook<ITickable>(); }
    Binder& WithDisposeHook() { return WithHook<IDisposable>(); }
    Binder& WithLateDisposeHook() { return WithHook<ILateDisposable>(); }

    // An object the installer made. A shared_ptr is kept by the container; a reference
    // must outlive the context (a scene component, a configuration asset).
    template <class U>
    Binder<U, Contracts...> FromInstance(std::shared_ptr<U> instance) {
        if (!instance) throw DiError("FromInstance of '" + TypeOf<U>()->name + "' was given no instance");
        // Has to come before the instance is stored, because Retype empties single and resets
        // made.
        auto next = Retyped<U>();
        _binding.single = Instance{instance.get(), instance, {}, false};
        FromReady();
        return next;
    }
    template <class U>
    Binder<U, Contracts...> FromInstance(U& instance) {
        auto next = Retyped<U>();
        if constexpr (std::is_base_of_v<Object, U>) {
            _binding.single = SceneObjectInstance(&instance);
            FromReady();
            return next;
        } else if constexpr (std::is_polymorphic_v<U>) {
            // U may be an interface whose object is really a component, which only a run-time
            // check can tell. Such an object must be wrapped as a scene object, like the
            // statically known case above.
            if (dynamic_cast<Object*>(&instance)) {
                _binding.single = SceneObjectInstance(&instance);
                FromReady();
                return next;
            }
        }
        _binding.single = Instance{&instance, nullptr, {}, false};
        FromReady();
        return next;
    }
    template <class U>
    Binder<U, Contracts...> FromInstance(Ref<U> instance) {
        if (!instance)
            throw DiError("FromInstance of '" + TypeOf<U>()->name + "' was given an empty reference");
        return FromInstance(*instance);
    }

    // C added to a new game object (named after the class unless WithGameObjectName).
    Binder& FromNewComponentOnNewGameObject() {
        static_assert(std::is_base_of_v<Component, C>, "only components go on a new game object");
        _binding.make = [](DiContainer& c, const Binding& b, const ResolveFrame* f) {
            // The name is read from the binding when this runs, so WithGameObjectName may be
            // called before or after.
            return NewComponentOnNewGameObject<C>(c, b.gameObjectName, f);
        };
        return *this;
    }
    Binder& WithGameObjectName(std::string name) {
        _binding.gameObjectName = std::move(name);
        return *this;
    }

    // The first C among the scene's objects, inactive ones included. It is not injected
    // here: its scene's context injects it with the rest of the scene.
    Binder& FromComponentInHierarchy() {
        _binding.make = [](DiContainer& c, const Binding& b, const ResolveFrame* f) {
            // Takes the first match, in the order SearchScenes gives the scenes and then root by
            // root.
            for (Scene* scene : c.SearchScenes())
                if (C* found = scene->FindObjectOfType<C>(true)) return SceneObjectInstance(found);
            std::string where = c.scene() ? "scene '" + c.scene()->name() + "'" : "the loaded scenes";
            // The frame's parent is passed as the asker for the error; without a frame there is
            // none.
            throw c.ResolveFailure(
                b.concrete, f ? f->parent : nullptr,
                "no '" + b.concrete->name + "' found in " + where + " (inactive objects included)");
        };
        return *this;
    }

    // C taken from a new copy of a template (C on its root or below), injected before
    // the copy wakes.
    Binder& FromComponentInNewPrefab(const GameObject& prefab) {
        static_assert(std::is_base_of_v<Component, C> || std::is_polymorphic_v<C>,
                      "a template holds components");
        // Held as a Ref and tested when the lambda runs, so a template destroyed in the meantime
        // ends in a clear error instead of a dangling pointer.
        _binding.prefab = Ref<GameObject>(const_cast<GameObject*>(&prefab));
        _binding.make = [](DiContainer& c, const Binding& b, const ResolveFrame* f) {
            const ResolveFrame* asker = f ? f->parent : nullptr;
            if (!b.prefab) throw c.ResolveFailure(b.concrete, asker, "its template is gone");
            GameObject& copy = c.InstantiatePrefab(*b.prefab);
            // Inactive objects count too, so a template with its component on a disabled child
            // still works.
            C* found = copy.GetComponentInChildren<C>(true);
            if (!found)
                throw c.ResolveFailure(
                    b.concrete, asker,
                    "template '" + b.prefab->name() + "' has no '" + b.concrete->name + "'");
            return SceneObjectInstance(found);
        };
        return *this;
    }
    template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
    Binder& FromComponentInNewPrefab(const T& prefabComponent) {
        // Copies the component's own game object and what is below it, not the hierarchy above it.
        return FromComponentInNewPrefab(prefabComponent.gameObject());
    }

    // make(DiContainer&) returns std::shared_ptr<U> for a plain object, or U* / U& for a
    // scene object; U is C or derives from it.
    template <class F>
    Binder& FromMethod(F make) {
        _binding.make = [make = std::move(make)](DiContainer& c, const Binding& b, const ResolveFrame* f) {
            using R = std::invoke_result_t<F&, DiContainer&>;
            // The return type picks the branch at compile time. A shared_ptr is stored together
            // with its ownership; a pointer or reference is wrapped as a scene object. Returning
            // an object by value does not compile.
            if constexpr (SharedPtrOf<std::remove_cvref_t<R>>::value) {
                // Converted to C before its address is taken, because the contract and hook casts
                // set by Retype are built for C, and a derived object's address may differ from
                // that of its C part.
                std::shared_ptr<C> made = make(c);
                if (!made)
                    throw c.ResolveFailure(b.concrete, f ? f->parent : nullptr,
                                           "its factory method returned null");
                return Instance{made.get(), made, {}, false};
            } else if constexpr (std::is_pointer_v<R>) {
                C* made = make(c);
                if (!made)
                    throw c.ResolveFailure(b.concrete, f ? f->parent : nullptr,
                                           "its factory method returned null");
                return SceneObjectInstance(made);
            } else {
                static_assert(std::is_lvalue_reference_v<R>,
                              "FromMethod returns std::shared_ptr<U>, U* or U&");
                return SceneObjectInstance(static_cast<C*>(&make(c)));
            }
        };
        return *this;
    }

private:
    template <class, class...>
    friend class Binder;
    friend class DiContainer;

    template <class U>
    Binder<U, Contracts...> Retyped() {
        Binder<U, Contracts...> next(_container, _binding);
        next.Retype();
        return next;
    }

    // Points the binding at C and its contracts. The strict form checks at compile time that C
    // implements each contract; Bind turns the check off because its first type may be just an
    // interface.
    template <bool Strict = true>
    void Retype() {
        if constexpr (Strict)
            static_assert((std::is_base_of_v<Contracts, C> && ...),
                          "the bound class does not implement every contract");
        _binding.concrete = TypeOf<C>();
        _binding.contracts = {Binding::Contract{TypeOf<Contracts>(), CastOrNull<Contracts, C>()}...};
        _binding.hookCasts = HookCastsOf<C>();
        // Drops whatever belonged to the former class. Lifetime, eagerness, consumers, hook mask
        // and object name are not touched, so AsSingle() may come before To.
        _binding.make = nullptr;
        _binding.made = false;
        _binding.single = {};
        _container.MarkDirty();
    }

    void UseConstructor() {
        // A class the container cannot build gets no maker here, and a From... call has to supply
        // the source.
        if constexpr (IsContainerBuildable<C>) {
            _binding.make = [](DiContainer& c, const Binding&, const ResolveFrame* f) {
                return CreateInjected<C>(c, f);
            };
        }
    }

    // Call after Retype and with single filled in: it marks the binding as already made and
    // removes the maker.
    void FromReady() {
        _binding.make = nullptr;
        _binding.made = true;
    }

    void WithInterfaces() { _binding.hookMask = kAllHooks; }

    DiContainer& _container;
    // Refers to the binding itself, so each binder in a chain edits the same one and must not be
    // used after that binding is gone.
    Binding& _binding;
};

// Several bindings made together (every implementation of an interface).
class MultiBinder {
public:
    explicit MultiBinder(std::vector<Binding*> bindings) : _bindings(std::move(bindings)) {}
    MultiBinder& AsSingle() {
        return Each([](Binding& b) { b.transient = false; });
    }
    MultiBinder& AsTransient() {
        return Each([](Binding& b) { b.transient = true; });
    }
    MultiBinder& Eager() {
        return Each([](Binding& b) { b.eager = true; });
    }
    // Sets all hook bits, replacing the mask, on each binding of the group.
    MultiBinder& WithInterfaces() {
        return Each([](Binding& b) { b.hookMask = kAllHooks; });
    }
    template <class... Consumers>
    MultiBinder& WhenInjectedInto() {
        return Each([](Binding& b) { b.consumers = {TypeOf<Consumers>()...}; });
    }
    size_t count() const { return _bindings.size(); }

private:
    template <class F>
    MultiBinder& Each(F f) {
        // Changes the bindings at once. An empty group is allowed, and then each setting does
        // nothing.
        for (Binding* b : _bindings) f(*b);
        return *this;
    }
    std::vector<Binding*> _bindings;
};

// The interfaces a class declared with DI_REGISTER; none for undeclared classes.
TypeList<> DiInterfacesOf(const void*);
// The call is only examined by decltype and does not run, so the null pointer is harmless. The
// const void* overload accepts other object pointers as a weaker match, so an overload declared
// for C* wins over it.
template <class C>
using InterfacesOf = decltype(DiInterfacesOf(static_cast<C*>(nullptr)));

// The TypeList argument serves only to deduce I...: TypeList<IA, IB> gives Binder<C, IA, IB>. C
// itself is not a contract.
template <class C, class... I>
Binder<C, I...> MakeBinder(DiContainer& c, Binding& b, TypeList<I...>) {
    return Binder<C, I...>(c, b);
}
// Lists C twice, as the concrete class and as the first contract, so the binding answers for the
// class as well.
template <class C, class... I>
Binder<C, C, I...> MakeSelfBinder(DiContainer& c, Binding& b, TypeList<I...>) {
    return Binder<C, C, I...>(c, b);
}

template <class First, class... Rest>
Binder<First, First, Rest...> DiContainer::Bind() {
    Binder<First, First, Rest...> binder(*this, AddBinding());
    // With several contracts the concrete class comes with To<...>() or FromInstance.
    binder.template Retype<false>();
    // True when First implements the rest, or when there is no rest. Bind<Foo, IFoo>() can thus
    // construct Foo at once, while Bind<IA, IB>() with unrelated interfaces waits for To or a
    // From... call.
    if constexpr ((std::is_base_of_v<Rest, First> && ...)) binder.UseConstructor();
    return binder;
}

template <class C>
auto DiContainer::BindInterfacesTo() {
    // The contracts come from the class's declared interfaces, so an undeclared class ends up with
    // an empty contract list. Retype runs before UseConstructor, as it would otherwise erase the
    // maker.
    auto binder = MakeBinder<C>(*this, AddBinding(), InterfacesOf<C>{});
    binder.Retype();
    binder.UseConstructor();
    binder.WithInterfaces();
    return binder;
}

template <class C>
auto DiContainer::BindInterfacesAndSelfTo() {
    auto binder = MakeSelfBinder<C>(*this, AddBinding(), InterfacesOf<C>{});
    binder.Retype();
    binder.UseConstructor();
    binder.WithInterfaces();
    return binder;
}

template <class I>
MultiBinder DiContainer::BindAllImplementationsOf() {
    std::vector<Binding*> made;
    for (const ClassInfo* info : ClassRegistry::Implementing(TypeOf<I>())) {
        Binding& b = AddBinding();
        b.concrete = info->type;
        b.contracts = {Binding::Contract{TypeOf<I>(), info->CastTo(TypeOf<I>())}};
        b.hookCasts = info->hookCasts;
        b.make = [create = info->create](DiContainer& c, const Binding&, const ResolveFrame* f) {
            return create(c, f);
        };
        // Keeps the address while the loop adds more bindings, so AddBinding must return
        // references that later additions do not move.
        made.push_back(&b);
    }
    // Needed here because these bindings bypass Retype, which otherwise notifies the container.
    MarkDirty();
    return MultiBinder(std::move(made));
}

}  // namespace engine::di
