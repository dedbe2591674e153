#pragma once
#include <utility>

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

// Calls f with owner as the lifetime of the tasks (and tweens) it creates, so they are
// dropped when owner ends; for tweens it wins over the component whose code calls it. A component's own
// coroutines end with it without this; the task f starts first takes owner even when it is a component's,
// which is how work a component starts outlives it: a button asking a service to open a window, a component
// handing a save to the application. Such a coroutine must not touch its component after
// the component may have gone. Tasks that the started one creates keep their own owners.
//
//     engine::RunOwnedBy(*gameObject().scene(), [&] { return _windows->Show<ShopWindow>(); }).Forget();
template <class F>
decltype(auto) RunOwnedBy(const Object& owner, F&& f) {
    LifetimeScope scope(owner.lifetime());
    return std::forward<F>(f)();
}

// Owned by a scene: ends when that scene unloads.
template <class F>
decltype(auto) RunOwnedBy(const Scene& owner, F&& f) {
    LifetimeScope scope(owner.lifetime());
    return std::forward<F>(f)();
}

// Same, for application services and persistent objects whose work must outlive scenes.
template <class F>
decltype(auto) RunOwnedBy(LifetimeToken owner, F&& f) {
    LifetimeScope scope(std::move(owner));
    return std::forward<F>(f)();
}

}  // namespace engine
