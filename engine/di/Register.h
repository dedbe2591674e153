#pragma once
// Declarations that sit next to a class so the container knows it:
//
//   class LevelLoader : public ILevelLoader, public ILevelAnalyticsDataProvider {
//   public:
//       DI_INJECT(LevelLoader(LevelsOrderConfig& config, IResourceLoader& loader, UserProfile& profile));
//       ...
//   };
//   DI_REGISTER(LevelLoader, ILevelLoader, ILevelAnalyticsDataProvider);
//
// DI_INJECT declares the constructor the container calls and records its parameters.
// DI_REGISTER (at namespace scope, after the class) names the interfaces the class
// implements, which BindInterfacesTo and BindAllImplementationsOf use, and lets scene
// injection find a component's Construct(...).
#include <type_traits>

#include "engine/di/DiContainer.h"

namespace engine::di {

template <class T, class... I>
bool RegisterClass(int order) {
    static_assert((std::is_base_of_v<I, T> && ...), "a registered class must implement the interfaces it names");
    ClassInfo info;
    info.type = TypeOf<T>();
    info.interfaces = {Binding::Contract{TypeOf<I>(), &Upcast<I, T>}...};
    info.hookCasts = HookCastsOf<T>();
    info.order = order;
    info.isComponent = std::is_base_of_v<Component, T>;
    if constexpr (std::is_base_of_v<Component, T>) {
        if constexpr (HasConstructMethod<T>) info.inject = &InjectComponentErased<T>;
    } else if constexpr (IsContainerBuildable<T>) {
        info.create = &CreateInjected<T>;
    }
    ClassRegistry::Add(typeid(T), std::move(info));
    return true;
}

}  // namespace engine::di

#define DI_INJECT(...)         \
    using Inject = __VA_ARGS__; \
    __VA_ARGS__

// DI_REGISTER(Type, Interfaces...): see above.
#define DI_REGISTER(Type, ...) DI_REGISTER_ORDERED(Type, 0 __VA_OPT__(, ) __VA_ARGS__)

// Same, with a rank that orders "every class implementing X" (lower first; then by name).
#define DI_REGISTER_ORDERED(Type, order, ...)                       \
    [[maybe_unused]] inline ::engine::di::TypeList<__VA_ARGS__> DiInterfacesOf(Type*) { return {}; } \
    inline const bool DiRegistered_##Type =                         \
        ::engine::di::RegisterClass<Type __VA_OPT__(, ) __VA_ARGS__>(order)
