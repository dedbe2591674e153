#pragma once
#include <memory>
#include <vector>

namespace engine {

// Shared flag behind a lifetime: observers keep it alive, the owner flips it.
struct LifetimeState {
    bool alive = true;
};

// Observer side of a lifetime. Empty tokens read as ended.
class LifetimeToken {
public:
    LifetimeToken() = default;
    explicit LifetimeToken(std::shared_ptr<const LifetimeState> state) : _state(std::move(state)) {}

    bool IsAlive() const { return _state && _state->alive; }
    bool IsEmpty() const { return !_state; }
    // Had an owner, and it has ended (an empty token has not ended: it never began).
    bool HasEnded() const { return _state && !_state->alive; }
    bool operator==(const LifetimeToken& other) const { return _state == other._state; }

private:
    std::shared_ptr<const LifetimeState> _state;
};

// Owner side: ends when End() is called or when it is destroyed.
class Lifetime {
public:
    Lifetime() : _state(std::make_shared<LifetimeState>()) {}
    ~Lifetime() { End(); }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    void End() {
        if (_state) _state->alive = false;
    }
    bool IsAlive() const { return _state->alive; }
    LifetimeToken Token() const { return LifetimeToken(_state); }

private:
    std::shared_ptr<LifetimeState> _state;
};

// The ambient owner for tasks and tweens created now: the innermost LifetimeScope, else
// the active scene. The engine does not push a component's lifetime around its callbacks
// (a service called from a button's callback must not die with the button); a component's
// own coroutines end with it whatever the ambient owner (engine/async/Task.h).
LifetimeToken CurrentLifetime();

class LifetimeScope {
public:
    explicit LifetimeScope(LifetimeToken token);
    ~LifetimeScope();
    LifetimeScope(const LifetimeScope&) = delete;
    LifetimeScope& operator=(const LifetimeScope&) = delete;
};

namespace detail {
// Set by the scene manager: the lifetime used when no scope is pushed.
void SetDefaultLifetimeProvider(LifetimeToken (*provider)());
// The innermost scope's owner, the first time a task asks for it; empty afterwards and
// when no scope is pushed. Only the task a scope was opened for takes it over the
// component that the task belongs to.
LifetimeToken ClaimLifetimeScope();
}  // namespace detail

}  // namespace engine
