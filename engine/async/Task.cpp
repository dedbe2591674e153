/*
 * Connects a finished or dropped task to the frame awaiting it, chooses the owner of new frames,
 * and passes waits on to the TaskScheduler. A state and its awaiter point at each other, so both
 * links and the parking slot are cleared before the awaiter is resumed or dropped.
 */
#include "engine/async/Task.h"

#include "engine/async/TaskScheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::detail {

TaskStateBase::~TaskStateBase() {
    // Only RethrowIfFaulted sets observed, so checking IsFaulted() alone does not silence the log
    // line.
    if (status != TaskStatus::Faulted || observed) return;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        Log::Error("Unobserved task exception: {}", e.what());
    } catch (...) {
        Log::Error("Unobserved task exception: unknown exception");
    }
}

LifetimeToken CaptureOwner() {
    ClaimLifetimeScope();  // a component's coroutine started later in the scope keeps its own owner
    LifetimeToken token = CurrentLifetime();
    if (token.IsEmpty())
        if (Engine* engine = Engine::Current()) token = engine->applicationLifetime();
    return token;
}

// An open scope's lifetime wins over the component, but claiming it means only the first coroutine
// started there takes it.
LifetimeToken CaptureOwner(const Object& component) {
    LifetimeToken scoped = ClaimLifetimeScope();
    return scoped.IsEmpty() ? component.lifetime() : scoped;
}

// Returning the handle lets a finishing task transfer straight to its awaiter, so long await
// chains don't deepen the stack.
std::coroutine_handle<> TakeContinuation(TaskStateBase& state) {
    PromiseBase* next = std::exchange(state.continuation, nullptr);
    if (!next) return std::noop_coroutine();
    Unpark(*next);
    // Cleared before Drop, which would otherwise follow this link back to the state.
    next->awaiting = nullptr;
    if (next->OwnerAlive()) {
        // The awaiter runs on in the resumed frame's place: what it starts is its own.
        HandOverStarter(next->StarterLifetime());
        return next->handle;
    }
    next->Drop();
    return std::noop_coroutine();
}

void ResumeContinuation(TaskStateBase& state) {
    StartedBy starter(LifetimeToken{});
    // With no live awaiter this resumes a no-op handle, so no null test is needed.
    TakeContinuation(state).resume();
}

// Drops travel up the chain: if A awaits B and B awaits C, dropping C drops B, whose Drop calls
// this for its own state and so drops A.
void DropState(TaskStateBase& state) {
    state.status = TaskStatus::Dropped;
    PromiseBase* next = std::exchange(state.continuation, nullptr);
    if (!next) return;
    Unpark(*next);
    next->awaiting = nullptr;
    next->Drop();
}

void Park(PromiseBase& frame) {
    if (Engine::Current()) TaskScheduler::Get().Park(frame);
}

void Unpark(PromiseBase& frame) {
    // Frames that were never parked, such as those suspended with no engine, keep index -1 and
    // stop here.
    if (frame.parkedIndex < 0) return;
    if (TaskScheduler* scheduler = TaskScheduler::Existing()) scheduler->Unpark(frame);
}

void ScheduleNextFrame(PromiseBase& frame) {
    TaskScheduler::Get().ScheduleNextFrame(frame);
}
void ScheduleGameTime(PromiseBase& frame, double seconds) {
    TaskScheduler::Get().ScheduleGameTime(frame, seconds);
}
void ScheduleRealTime(PromiseBase& frame, double seconds) {
    TaskScheduler::Get().ScheduleRealTime(frame, seconds);
}
void ScheduleFixedStep(PromiseBase& frame) {
    TaskScheduler::Get().ScheduleFixedStep(frame);
}
void ScheduleWaitUntil(PromiseBase& frame, WaitUntilAwaiter& awaiter) {
    TaskScheduler::Get().ScheduleWaitUntil(frame, awaiter);
}

}  // namespace engine::detail
