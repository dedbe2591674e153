/*
 * Picks the lifetime that owns newly started work. Scopes form a stack whose top token wins, with
 * a registered provider as fallback; StartingLifetime asks the innermost StartedBy first. Scopes
 * must close in reverse order, because closing pops whatever is on top.
 */
#include "engine/core/Lifetime.h"

#include "engine/core/Object.h"

namespace engine {
namespace {
struct ScopeEntry {
    LifetimeToken token;
    bool claimed = false;  // a task has taken it over its component
};
std::vector<ScopeEntry>& ScopeStack() {
    static std::vector<ScopeEntry> stack;
    return stack;
}
LifetimeToken (*g_defaultProvider)() = nullptr;

LifetimeToken EndedLifetime() {
    // The local Lifetime dies as the lambda returns, so the token reads as ended, not empty.
    static const LifetimeToken ended = [] {
        Lifetime lifetime;
        return lifetime.Token();
    }();
    return ended;
}
}  // namespace

LifetimeToken CurrentLifetime() {
    auto& stack = ScopeStack();
    if (!stack.empty()) return stack.back().token;
    return g_defaultProvider ? g_defaultProvider() : LifetimeToken();
}

LifetimeToken StartingLifetime() {
    // A starter made with 1 scope open yields once a second opens (2 > 1) and wins again after it
    // closes.
    const detail::StartedBy* top = detail::g_topStarter;
    // No starter, or a scope opened inside its code: the scope (or the scene) says.
    if (!top || detail::g_openScopes > top->_scopes) return CurrentLifetime();
    if (top->_forgotten) return EndedLifetime();
    if (top->_object) return top->_object->lifetime();
    if (top->_token && !top->_token->IsEmpty()) return *top->_token;
    return CurrentLifetime();  // no object started it
}

LifetimeScope::LifetimeScope(LifetimeToken token) {
    ScopeStack().push_back(ScopeEntry{std::move(token)});
    ++detail::g_openScopes;
}
LifetimeScope::~LifetimeScope() {
    ScopeStack().pop_back();
    --detail::g_openScopes;
}

namespace detail {

void HandOverStarter(LifetimeToken owner) {
    StartedBy* top = g_topStarter;
    if (!top) return;
    // Stored in the starter first, because _token must point at something that outlives this
    // call's parameter.
    top->_owned = std::move(owner);
    top->_token = &top->_owned;
    top->_object = nullptr;
    top->_forgotten = false;
}

void SetDefaultLifetimeProvider(LifetimeToken (*provider)()) {
    g_defaultProvider = provider;
}

LifetimeToken ClaimLifetimeScope() {
    auto& stack = ScopeStack();
    // Once the top scope is claimed, the result is empty; outer scopes are not tried.
    if (stack.empty() || stack.back().claimed) return {};
    stack.back().claimed = true;
    return stack.back().token;
}
}  // namespace detail

}  // namespace engine
