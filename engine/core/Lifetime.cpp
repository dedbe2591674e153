/*
 * Decides which lifetime new work belongs to: the top of one shared stack that scopes push to,
 * else the token from the registered provider, else an empty token.
 */
#include "engine/core/Lifetime.h"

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
}  // namespace

LifetimeToken CurrentLifetime() {
    auto& stack = ScopeStack();
    if (!stack.empty()) return stack.back().token;
    return g_defaultProvider ? g_defaultProvider() : LifetimeToken();
}

LifetimeScope::LifetimeScope(LifetimeToken token) {
    ScopeStack().push_back(ScopeEntry{std::move(token)});
}
LifetimeScope::~LifetimeScope() {
    // Pops whatever entry is on top, so scopes must end in reverse order of creation.
    ScopeStack().pop_back();
}

namespace detail {
void SetDefaultLifetimeProvider(LifetimeToken (*provider)()) {
    g_defaultProvider = provider;
}

LifetimeToken ClaimLifetimeScope() {
    auto& stack = ScopeStack();
    // Only the top entry counts: a claimed inner scope hides an unclaimed outer one.
    if (stack.empty() || stack.back().claimed) return {};
    stack.back().claimed = true;
    return stack.back().token;
}
}  // namespace detail

}  // namespace engine
