#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Engine.h"

namespace engine {

// Resumes suspended tasks and routines at their points of the frame: next-frame
// continuations, game-time waits, real-time waits and wait-until checks in the tasks
// phase; fixed-step waits at the end of each fixed step. Frames whose owner has ended are
// dropped instead of resumed. Created on first use; its lists are reused, so a frame
// with tasks waiting allocates nothing.
class TaskScheduler final : public EngineModule {
public:
    TaskScheduler();
    ~TaskScheduler() override;

    // The running engine's scheduler; throws std::logic_error with no engine.
    static TaskScheduler& Get();
    // The scheduler that exists, or nullptr (also while it is being destroyed, which
    // the engine's module lookup no longer sees).
    static TaskScheduler* Existing() { return s_existing; }

    void ScheduleNextFrame(detail::PromiseBase& frame);
    void ScheduleGameTime(detail::PromiseBase& frame, double seconds);
    void ScheduleRealTime(detail::PromiseBase& frame, double seconds);
    void ScheduleFixedStep(detail::PromiseBase& frame);
    void ScheduleWaitUntil(detail::PromiseBase& frame, detail::WaitUntilAwaiter& awaiter);
    void Park(detail::PromiseBase& frame);
    void Unpark(detail::PromiseBase& frame);

    // Drops every waiting frame whose owner has ended (also run when a scene unloads).
    void DropEnded();

    // Frames waiting in the timed lists, and frames awaiting a task.
    size_t WaitingCount() const;
    size_t ParkedCount() const { return _parked.size(); }

private:
    struct Entry {
        detail::PromiseBase* frame;
        int64_t frameScheduled;  // resumes in a later frame only
        double deadline;         // game or real seconds, for delays
        detail::WaitUntilAwaiter* until;
    };
    enum class Kind { NextFrame, GameTime, RealTime, WaitUntil, FixedStep };

    void RunTasksPhase();
    void RunFixedStepEnd();
    void Process(std::vector<Entry>& list, Kind kind);
    bool IsReady(Entry& e, Kind kind) const;
    static void DropDead(std::vector<Entry>& list);
    void DropDeadParked();

    static inline TaskScheduler* s_existing = nullptr;
    std::vector<Entry> _nextFrame, _gameTime, _realTime, _waitUntil, _fixedStep;
    std::vector<detail::PromiseBase*> _parked;
    bool _processing = false;
    bool _dropPending = false;
    EventToken _unloadToken;
};

}  // namespace engine
