#include "engine/core/Lifetime.h"

namespace engine {
namespace {
std::vector<LifetimeToken>& ScopeStack() {
    static std::vector<LifetimeToken> stack;
    return stack;
}
LifetimeToken (*g_defaultProvider)() = nullptr;
}  // namespace

LifetimeToken CurrentLifetime() {
    auto& stack = ScopeStack();
    if (!stack.empty()) return stack.back();
    return g_defaultProvider ? g_defaultProvider() : LifetimeToken();
}

LifetimeScope::LifetimeScope(LifetimeToken token) {
    ScopeStack().push_back(std::move(token));
}
LifetimeScope::~LifetimeScope() {
    ScopeStack().pop_back();
}

namespace detail {
void SetDefaultLifetimeProvider(LifetimeToken (*provider)()) {
    g_defaultProvider = provider;
}
}  // namespace detail

}  // namespace engine
