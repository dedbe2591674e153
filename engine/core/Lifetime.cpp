#include "engine/core/Lifetime.h"

#include "engine/core/Object.h"

namespace engine {
namespace {
// One stack for both kinds, so the one opened last wins for tweens. Tasks read only the
// scopes.
struct ScopeEntry {
    LifetimeToken token;
    const Object* starter = nullptr;  // a component whose callback runs (its lifetime is read late)
    bool isScope = true;              // a LifetimeScope; else a StartedBy
    bool claimed = false;             // a task has taken it over its component
};
std::vector<ScopeEntry>& ScopeStack() {
    static std::vector<ScopeEntry> stack;
    return stack;
}
LifetimeToken (*g_defaultProvider)() = nullptr;

LifetimeToken EndedLifetime() {
    static const LifetimeToken ended = [] {
        Lifetime lifetime;
        return lifetime.Token();
    }();
    return ended;
}
}  // namespace

LifetimeToken CurrentLifetime() {
    auto& stack = ScopeStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (it->isScope) return it->token;
    return g_defaultProvider ? g_defaultProvider() : LifetimeToken();
}

LifetimeToken StartingLifetime() {
    auto& stack = ScopeStack();
    if (!stack.empty()) {
        const ScopeEntry& top = stack.back();
        if (top.isScope) return top.token;
        if (top.starter) return top.starter->lifetime();
        if (!top.token.IsEmpty()) return top.token;
    }
    return CurrentLifetime();
}

LifetimeScope::LifetimeScope(LifetimeToken token) {
    ScopeStack().push_back(ScopeEntry{std::move(token)});
}
LifetimeScope::~LifetimeScope() {
    ScopeStack().pop_back();
}

namespace detail {

StartedBy::StartedBy(const Object& component) {
    ScopeStack().push_back(ScopeEntry{{}, &component, false});
}
StartedBy::StartedBy(LifetimeToken owner) {
    ScopeStack().push_back(ScopeEntry{std::move(owner), nullptr, false});
}
StartedBy::~StartedBy() {
    ScopeStack().pop_back();
}

void HandOverStarter(LifetimeToken owner) {
    auto& stack = ScopeStack();
    if (stack.empty() || stack.back().isScope) return;
    stack.back().starter = nullptr;
    stack.back().token = std::move(owner);
}

void ForgetStarter(const Object& component) {
    for (ScopeEntry& e : ScopeStack()) {
        if (e.starter != &component) continue;
        e.starter = nullptr;
        e.token = EndedLifetime();
    }
}

void SetDefaultLifetimeProvider(LifetimeToken (*provider)()) {
    g_defaultProvider = provider;
}

LifetimeToken ClaimLifetimeScope() {
    auto& stack = ScopeStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (!it->isScope) continue;
        if (it->claimed) return {};
        it->claimed = true;
        return it->token;
    }
    return {};
}
}  // namespace detail

}  // namespace engine
