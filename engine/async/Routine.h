#pragma once
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Lifetime.h"

namespace engine {

namespace detail {
// A running routine as its component keeps it. Its lifetime is the routine's owner: it
// ends when the routine is stopped, or when the component lets go of it (destruction).
struct CoroutineState {
    Lifetime lifetime;
    bool finished = false;
};
}  // namespace detail

// A routine: a coroutine that a component runs over several frames. Written like a task,
// with co_await NextFrame(), WaitForSeconds(s), WaitForFixedUpdate(), WaitUntil(...) or
// another task, and started with StartCoroutine, which runs its first step at once:
//
//     engine::Routine Capture() { StartHold(); co_await engine::WaitForSeconds(delay); ... }
//     _capture = StartCoroutine(Capture());
//
// Unlike a task it does nothing until started. An exception ends it with an error line.
class [[nodiscard]] Routine {
public:
    class promise_type : public detail::PromiseBase {
    public:
        promise_type() { handle = std::coroutine_handle<promise_type>::from_promise(*this); }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) const noexcept {
                if (auto state = h.promise().state.lock()) state->finished = true;
                h.destroy();
            }
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception();
        void Drop() override;
        // Resumed only while its component lives (the component's end drops it).
        LifetimeToken StarterLifetime() const override { return component ? component->lifetime() : owner; }

        std::weak_ptr<detail::CoroutineState> state;
        const Component* component = nullptr;  // for the error line and the tweens it starts
        bool dropping = false;
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();  // never started
    }

private:
    friend class Component;
    explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
    std::coroutine_handle<promise_type> _handle;
};

// The handle StartCoroutine returns, for StopCoroutine. Empty when nothing was started.
class Coroutine {
public:
    Coroutine() = default;
    // Set once a routine was started, whether or not it still runs.
    explicit operator bool() const { return _started; }
    // Neither finished nor stopped, and its component still exists.
    bool IsRunning() const {
        auto s = _state.lock();
        return s && !s->finished && s->lifetime.IsAlive();
    }
    bool operator==(const Coroutine& other) const {
        return _started == other._started && !_state.owner_before(other._state) &&
               !other._state.owner_before(_state);
    }

private:
    friend class Component;
    explicit Coroutine(std::weak_ptr<detail::CoroutineState> state)
        : _state(std::move(state)), _started(true) {}
    std::weak_ptr<detail::CoroutineState> _state;
    bool _started = false;
};

}  // namespace engine
