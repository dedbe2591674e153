#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Object;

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

// The ambient owner for tasks created now: the innermost LifetimeScope, else the active
// scene. The engine does not push a component's lifetime around its callbacks for tasks
// (a service called from a button's callback must not die with the button); a component's
// own coroutines end with it whatever the ambient owner (engine/async/Task.h).
LifetimeToken CurrentLifetime();

// The owner a tween made now takes: the object whose code the engine is running (the
// component whose callback it called, the owner of the coroutine it resumed, the
// subscriber of the event being raised, the owner of the tween whose callback runs),
// unless a LifetimeScope opened inside that code names another. A subscriber that is no
// object (a service's callable) and code the engine did not call for an object get
// CurrentLifetime(). Empty only with no engine running.
LifetimeToken StartingLifetime();

class LifetimeScope {
public:
    explicit LifetimeScope(LifetimeToken token);
    ~LifetimeScope();
    LifetimeScope(const LifetimeScope&) = delete;
    LifetimeScope& operator=(const LifetimeScope&) = delete;
};

namespace detail {
// Marks the code the engine runs now as started by a component (a callback it dispatches)
// or by an owner lifetime (a resumed coroutine, an event subscriber, a tween); an empty
// token says no object started it. Read by StartingLifetime(). Kept on the C++ stack and
// inline: the player loop makes one per component call.
class StartedBy {
public:
    explicit StartedBy(const Object& component) : _object(&component) { Push(); }
    // Borrowed: the token outlives this (an event's subscription while it is raised).
    explicit StartedBy(const LifetimeToken* owner) : _token(owner) { Push(); }
    explicit StartedBy(LifetimeToken owner) : _owned(std::move(owner)), _token(&_owned) { Push(); }
    ~StartedBy();
    StartedBy(const StartedBy&) = delete;
    StartedBy& operator=(const StartedBy&) = delete;

    // The next handler of one raise: cheaper than one StartedBy per handler.
    void Rename(const LifetimeToken* owner) { _token = owner; }

private:
    friend LifetimeToken engine::StartingLifetime();
    friend void HandOverStarter(LifetimeToken owner);
    friend void ForgetStarter(const Object& component);
    void Push();

    StartedBy* _prev = nullptr;
    const Object* _object = nullptr;
    LifetimeToken _owned;
    const LifetimeToken* _token = nullptr;
    uint32_t _scopes = 0;     // LifetimeScopes open when it began: one opened later wins
    bool _forgotten = false;  // its component was destroyed meanwhile
};
inline StartedBy* g_topStarter = nullptr;
inline uint32_t g_openScopes = 0;
inline void StartedBy::Push() {
    _prev = g_topStarter;
    _scopes = g_openScopes;
    g_topStarter = this;
}
inline StartedBy::~StartedBy() {
    g_topStarter = _prev;
}
// The innermost StartedBy now names owner instead (a finished coroutine handing control
// straight to the one awaiting it).
void HandOverStarter(LifetimeToken owner);
// A component destroyed while its code runs: what it starts from then on is dropped.
inline void ForgetStarter(const Object& component) {
    for (StartedBy* s = g_topStarter; s; s = s->_prev) {
        if (s->_object != &component) continue;
        s->_object = nullptr;
        s->_forgotten = true;
    }
}

// Set by the scene manager: the lifetime used when no scope is pushed.
void SetDefaultLifetimeProvider(LifetimeToken (*provider)());
// The innermost scope's owner, the first time a task asks for it; empty afterwards and
// when no scope is pushed. Only the task a scope was opened for takes it over the
// component that the task belongs to.
LifetimeToken ClaimLifetimeScope();
}  // namespace detail

}  // namespace engine
