#pragma once
#include <utility>

#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

namespace engine {

// Calls f with owner as the lifetime of the tasks (and tweens) it creates, so they are
// dropped when owner is destroyed. The engine never does this on its own: a component
// that wants its work to die with it says so.
//
//     engine::RunOwnedBy(*this, [&] { return PlayIntro(); }).Forget();
template <class F>
decltype(auto) RunOwnedBy(const Object& owner, F&& f) {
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
