#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
template <class T>
class Task;

namespace detail {

struct TaskStateBase;

// What every engine coroutine frame (task or routine) shares: its owner, and where it is
// suspended, so the scheduler can resume it or drop it once its owner has ended.
class PromiseBase {
public:
    virtual ~PromiseBase() = default;

    // An empty owner only happens with no engine running; such a frame is never dropped.
    bool OwnerAlive() const { return owner.IsEmpty() || owner.IsAlive(); }

    // Ends the frame without resuming it: frees it and drops whatever awaits it.
    virtual void Drop() = 0;
    // Who owns what the frame starts while it runs (tweens): its owner, or for a routine
    // its component.
    virtual LifetimeToken StarterLifetime() const { return owner; }

    LifetimeToken owner;
    std::coroutine_handle<> handle;
    TaskStateBase* awaiting = nullptr;  // the task this frame waits on, if any
    int parkedIndex = -1;               // slot in the scheduler's list of frames awaiting a task
};

enum class TaskStatus { Running, Succeeded, Faulted, Dropped };

// The outcome of a task, shared by its coroutine frame (or completion source) and every
// Task handle to it. It outlives the frame, so a finished task can still be read.
struct TaskStateBase {
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    // A fault nobody awaited (a forgotten task, or a handle dropped unread) is logged here.
    ~TaskStateBase();

    bool IsDone() const { return status != TaskStatus::Running; }
    void Fail(std::exception_ptr e) {
        exception = std::move(e);
        status = TaskStatus::Faulted;
    }
    void RethrowIfFaulted() {
        if (status != TaskStatus::Faulted) return;
        observed = true;
        std::rethrow_exception(exception);
    }

    TaskStatus status = TaskStatus::Running;
    std::exception_ptr exception;
    PromiseBase* continuation = nullptr;  // the one frame awaiting this task
    bool observed = false;
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

// The owner a new frame takes: the ambient lifetime, else the application's.
LifetimeToken CaptureOwner();
// The owner of a component's own coroutine: the component, unless the coroutine is the
// one a RunOwnedBy scope was opened for.
LifetimeToken CaptureOwner(const Object& component);

// Hands control to the frame that awaited a finished task: the handle to resume, or a
// no-op when there is none or its owner has ended (then it is dropped).
std::coroutine_handle<> TakeContinuation(TaskStateBase& state);
// Finishes a task outside a coroutine (completion sources): resumes or drops its awaiter.
void ResumeContinuation(TaskStateBase& state);
// Marks a task that will never finish as dropped, and drops its awaiter.
void DropState(TaskStateBase& state);

// Frames awaiting a task are parked with the scheduler so an ended owner drops them even
// if the task never finishes.
void Park(PromiseBase& frame);
void Unpark(PromiseBase& frame);

// Scheduling on the engine's task scheduler (throws std::logic_error with no engine).
void ScheduleNextFrame(PromiseBase& frame);
void ScheduleGameTime(PromiseBase& frame, double seconds);
void ScheduleRealTime(PromiseBase& frame, double seconds);
void ScheduleFixedStep(PromiseBase& frame);
struct WaitUntilAwaiter;
void ScheduleWaitUntil(PromiseBase& frame, WaitUntilAwaiter& awaiter);

template <class P>
PromiseBase& FrameOf(std::coroutine_handle<P> h) {
    static_assert(std::is_base_of_v<PromiseBase, P>,
                  "engine awaitables work inside engine::Task and engine::Routine coroutines");
    return h.promise();
}

template <class T>
class TaskPromise;

template <class T>
struct TaskFinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<TaskPromise<T>> h) noexcept {
        // The frame frees itself here; the state lives on in the Task handles.
        std::shared_ptr<TaskState<T>> state = std::move(h.promise().state);
        h.destroy();
        return TakeContinuation(*state);
    }
    void await_resume() const noexcept {}
};

template <class T>
class TaskPromiseCommon : public PromiseBase {
public:
    TaskPromiseCommon() : state(std::make_shared<TaskState<T>>()) { owner = CaptureOwner(); }
    // The compiler hands a coroutine's parameters to its promise, a member function's
    // object first: a coroutine of a component ends with that component.
    template <class Self>
    explicit TaskPromiseCommon(Self& self) : state(std::make_shared<TaskState<T>>()) {
        if constexpr (std::is_base_of_v<Component, std::remove_cv_t<Self>>) {
            owner = CaptureOwner(static_cast<const Object&>(self));
        } else {
            owner = CaptureOwner();
        }
    }

    std::suspend_never initial_suspend() const noexcept { return {}; }
    TaskFinalAwaiter<T> final_suspend() const noexcept { return {}; }
    void unhandled_exception() { state->Fail(std::current_exception()); }

    void Drop() override {
        if (dropping) return;
        dropping = true;
        Unpark(*this);
        if (awaiting && awaiting->continuation == this) awaiting->continuation = nullptr;
        std::shared_ptr<TaskState<T>> keep = state;
        handle.destroy();
        DropState(*keep);
    }

    std::shared_ptr<TaskState<T>> state;
    bool dropping = false;
};

template <class T>
class TaskPromise : public TaskPromiseCommon<T> {
public:
    TaskPromise() { this->handle = std::coroutine_handle<TaskPromise>::from_promise(*this); }
    template <class Self, class... Rest>
    explicit TaskPromise(Self& self, Rest&... /*rest*/) : TaskPromiseCommon<T>(self) {
        this->handle = std::coroutine_handle<TaskPromise>::from_promise(*this);
    }
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        this->state->value.emplace(std::forward<U>(v));
        this->state->status = TaskStatus::Succeeded;
    }
};

template <>
class TaskPromise<void> : public TaskPromiseCommon<void> {
public:
    TaskPromise() { handle = std::coroutine_handle<TaskPromise>::from_promise(*this); }
    template <class Self, class... Rest>
    explicit TaskPromise(Self& self, Rest&... /*rest*/) : TaskPromiseCommon<void>(self) {
        handle = std::coroutine_handle<TaskPromise>::from_promise(*this);
    }
    Task<void> get_return_object();
    void return_void() { state->status = TaskStatus::Succeeded; }
};

}  // namespace detail

// An awaitable sequence of work. It starts eagerly: the body runs inside the call until
// its first real suspension, so a task over finished work is complete when the call
// returns. A suspended task has an owner; when that owner ends the task is dropped: it
// never resumes, its frame is freed, and a task awaiting it is dropped too. A component's
// own coroutine (a member function, or one whose first parameter is the component) is
// owned by that component, so it can never resume into a destroyed one; any other task
// belongs to the lifetime current when it was created (CurrentLifetime(): the active
// scene unless a LifetimeScope says otherwise). RunOwnedBy (engine/async/Owned.h) names
// another owner for the task it starts. A task has one awaiter at a time.
template <class T = void>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using State = detail::TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    // Finished, with a result or an exception.
    bool IsCompleted() const { return _state && (IsSucceeded() || IsFaulted()); }
    bool IsSucceeded() const { return _state && _state->status == detail::TaskStatus::Succeeded; }
    bool IsFaulted() const { return _state && _state->status == detail::TaskStatus::Faulted; }
    // Its owner ended while it was suspended; it will never finish.
    bool IsDropped() const { return _state && _state->status == detail::TaskStatus::Dropped; }

    // The result of a completed task; rethrows its exception. Throws std::logic_error
    // when it has not completed.
    decltype(auto) GetResult() const {
        if (!IsCompleted()) throw std::logic_error("Task::GetResult on a task that has not completed");
        _state->RethrowIfFaulted();
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*_state->value);
    }

    // Lets the task run on without anyone waiting for it; an exception it ends with is
    // logged as an error line.
    void Forget() { _state.reset(); }

    struct Awaiter {
        std::shared_ptr<State> state;

        bool await_ready() const {
            return state->status == detail::TaskStatus::Succeeded ||
                   state->status == detail::TaskStatus::Faulted;
        }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            detail::PromiseBase& frame = detail::FrameOf(h);
            if (state->status == detail::TaskStatus::Dropped) {
                // What we wait for will never come: this frame goes the same way.
                frame.Drop();
                return;
            }
            if (state->continuation)
                throw std::logic_error("A task can only be awaited by one awaiter at a time");
            state->continuation = &frame;
            frame.awaiting = state.get();
            detail::Park(frame);
        }
        T await_resume() {
            state->RethrowIfFaulted();
            if constexpr (!std::is_void_v<T>) {
                if constexpr (std::is_copy_constructible_v<T>) {
                    return *state->value;
                } else {
                    return std::move(*state->value);
                }
            }
        }
    };
    Awaiter operator co_await() const {
        if (!_state) throw std::logic_error("Awaiting an empty Task");
        return Awaiter{_state};
    }

private:
    std::shared_ptr<State> _state;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(state);
}
}  // namespace detail

// A task finished from outside, for callback APIs: hand out task(), call SetResult or
// SetException once when the callback arrives. The awaiter resumes inside that call.
// Destroyed unset, its task is dropped (its awaiter would otherwise wait forever).
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<detail::TaskState<T>>()) {}
    ~TaskCompletionSource() {
        if (_state && !_state->IsDone()) detail::DropState(*_state);
    }
    TaskCompletionSource(TaskCompletionSource&&) noexcept = default;
    TaskCompletionSource& operator=(TaskCompletionSource&& other) noexcept {
        if (this != &other) {
            if (_state && !_state->IsDone()) detail::DropState(*_state);
            _state = std::move(other._state);
        }
        return *this;
    }

    Task<T> task() const { return Task<T>(_state); }

    template <class... U>
    bool TrySetResult(U&&... value) {
        if (_state->IsDone()) return false;
        if constexpr (!std::is_void_v<T>) _state->value.emplace(std::forward<U>(value)...);
        _state->status = detail::TaskStatus::Succeeded;
        detail::ResumeContinuation(*_state);
        return true;
    }
    bool TrySetException(std::exception_ptr e) {
        if (_state->IsDone()) return false;
        _state->Fail(std::move(e));
        detail::ResumeContinuation(*_state);
        return true;
    }
    // Throw std::logic_error when the task has already finished.
    template <class... U>
    void SetResult(U&&... value) {
        if (!TrySetResult(std::forward<U>(value)...))
            throw std::logic_error("TaskCompletionSource: the task has already finished");
    }
    void SetException(std::exception_ptr e) {
        if (!TrySetException(std::move(e)))
            throw std::logic_error("TaskCompletionSource: the task has already finished");
    }

private:
    std::shared_ptr<detail::TaskState<T>> _state;
};

// A task that has already finished with this value.
template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    auto state = std::make_shared<detail::TaskState<std::decay_t<T>>>();
    state->value.emplace(std::forward<T>(value));
    state->status = detail::TaskStatus::Succeeded;
    return Task<std::decay_t<T>>(std::move(state));
}
inline Task<> CompletedTask() {
    auto state = std::make_shared<detail::TaskState<void>>();
    state->status = detail::TaskStatus::Succeeded;
    return Task<>(std::move(state));
}

// ---- Awaitables for tasks and routines ----------------------------------------------

// Resumes in the tasks phase of the next frame.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::ScheduleNextFrame(detail::FrameOf(h));
    }
    void await_resume() const noexcept {}
};
inline NextFrameAwaiter NextFrame() {
    return {};
}

// Resumes in the first later frame by which this much time has passed.
struct DelayAwaiter {
    double seconds;
    bool realTime;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        if (realTime) {
            detail::ScheduleRealTime(detail::FrameOf(h), seconds);
        } else {
            detail::ScheduleGameTime(detail::FrameOf(h), seconds);
        }
    }
    void await_resume() const noexcept {}
};
// Real (unscaled) milliseconds: goes on while the game clock is paused.
inline DelayAwaiter Delay(int milliseconds) {
    return {milliseconds / 1000.0, true};
}
// Game-clock seconds: scaled by timeScale, so it stops while timeScale is 0.
inline DelayAwaiter DelaySeconds(float seconds) {
    return {seconds, false};
}
// The same wait under the name routines know it by.
inline DelayAwaiter WaitForSeconds(float seconds) {
    return DelaySeconds(seconds);
}

namespace detail {
struct WaitUntilAwaiter {
    std::function<bool()> predicate;
    std::exception_ptr error;  // the predicate threw; rethrown in the waiting frame

    bool await_ready() { return predicate(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        ScheduleWaitUntil(FrameOf(h), *this);
    }
    void await_resume() {
        if (error) std::rethrow_exception(error);
    }
};
}  // namespace detail

// Goes on at once when the predicate already holds; otherwise checks it in the tasks
// phase of every later frame.
inline detail::WaitUntilAwaiter WaitUntil(std::function<bool()> predicate) {
    return detail::WaitUntilAwaiter{std::move(predicate), nullptr};
}

// Resumes at the end of the next fixed step (the current one, when awaited inside
// FixedUpdate). Waits while timeScale is 0, as no fixed steps run then.
struct FixedUpdateAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::ScheduleFixedStep(detail::FrameOf(h));
    }
    void await_resume() const noexcept {}
};
inline FixedUpdateAwaiter WaitForFixedUpdate() {
    return {};
}

}  // namespace engine
