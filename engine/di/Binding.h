#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/di/Hooks.h"
#include "engine/di/TypeInfo.h"

namespace engine::di {

class DiContainer;
struct Binding;

// Converts a pointer to a binding's concrete object into a pointer to one of its bases.
using CastFn = void* (*)(void*);

template <class To, class From>
void* Upcast(void* p) {
    return static_cast<To*>(static_cast<From*>(p));
}

using HookCasts = std::array<CastFn, static_cast<size_t>(Hook::Count)>;

template <class C>
HookCasts HookCastsOf() {
    HookCasts casts{};
    if constexpr (std::is_base_of_v<IInitializable, C>) casts[0] = &Upcast<IInitializable, C>;
    if constexpr (std::is_base_of_v<ITickable, C>) casts[1] = &Upcast<ITickable, C>;
    if constexpr (std::is_base_of_v<IDisposable, C>) casts[2] = &Upcast<IDisposable, C>;
    if constexpr (std::is_base_of_v<ILateDisposable, C>) casts[3] = &Upcast<ILateDisposable, C>;
    return casts;
}

// A made object. Plain services are owned through owner; components belong to their game
// object, and the lifetime tells whether it still exists.
struct Instance {
    void* ptr = nullptr;  // points at the binding's concrete type
    std::shared_ptr<void> owner;
    LifetimeToken lifetime;
    bool isSceneObject = false;

    bool Alive() const { return ptr && (!isSceneObject || lifetime.IsAlive()); }
};

template <class T>
Instance SceneObjectInstance(T* object) {
    auto* asObject = dynamic_cast<Object*>(object);
    return Instance{object, nullptr, asObject ? asObject->lifetime() : LifetimeToken(), true};
}

// One step of a resolution in progress, kept on the C++ stack: what is being built (or
// injected) and the step that asked for it. Consumer conditions and error chains read it.
struct ResolveFrame {
    const TypeInfo* consumer;
    const Binding* binding;  // null when injecting an object the container did not make
    const ResolveFrame* parent;
};

using MakeFn = std::function<Instance(DiContainer& owner, const Binding& binding, const ResolveFrame* frame)>;

// One registration of an installer: which contracts it answers, for whom, and how its
// instance is made.
struct Binding {
    struct Contract {
        const TypeInfo* type;
        CastFn cast;
    };

    int order = 0;
    std::vector<Contract> contracts;
    const TypeInfo* concrete = nullptr;
    bool transient = false;
    bool eager = false;
    HookCasts hookCasts{};  // the hooks the concrete type implements
    uint8_t hookMask = 0;   // the ones this binding lets reach it
    std::vector<const TypeInfo*> consumers;  // empty: answers everyone
    MakeFn make;
    std::string gameObjectName;   // for components on a new scene object
    Ref<GameObject> prefab;       // for components from a template copy

    Instance single;
    bool made = false;

    bool Reaches(Hook hook) const {
        auto i = static_cast<size_t>(hook);
        return (hookMask >> i & 1) && hookCasts[i];
    }
    bool AnswersConsumer(const TypeInfo* consumer) const;
};

}  // namespace engine::di
