#include "engine/async/TaskScheduler.h"

#include <stdexcept>

#include "engine/core/Time.h"

namespace engine {
namespace {
// Delays end on the frame whose clock reaches them; float frame deltas summed in double
// may fall a hair short of an exact total.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

TaskScheduler::TaskScheduler() {
    Engine& engine = *Engine::Current();
    s_existing = this;
    for (auto* list : {&_nextFrame, &_gameTime, &_realTime, &_waitUntil, &_fixedStep}) list->reserve(64);
    _parked.reserve(64);
    engine.AddHook(FramePhase::Tasks, [this] { RunTasksPhase(); });
    engine.AddHook(FramePhase::FixedStepEnd, [this] { RunFixedStepEnd(); });
    // Frames of an unloaded scene go at once, before anything else can reach them.
    _unloadToken = engine.scenes().sceneUnloaded.Subscribe([this](Scene&) { DropEnded(); });
}

TaskScheduler::~TaskScheduler() {
    if (Engine* engine = Engine::Current()) engine->scenes().sceneUnloaded.Unsubscribe(_unloadToken);
    // The engine is going: whatever still waits is dropped (its owners have ended).
    for (auto* list : {&_nextFrame, &_gameTime, &_realTime, &_waitUntil, &_fixedStep}) {
        std::vector<Entry> left;
        left.swap(*list);
        for (Entry& e : left) e.frame->Drop();
    }
    while (!_parked.empty()) _parked.back()->Drop();  // each drop unparks itself
    s_existing = nullptr;
}

TaskScheduler& TaskScheduler::Get() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("Frame-based waits need a running engine");
    return engine->GetOrAddModule<TaskScheduler>();
}

void TaskScheduler::ScheduleNextFrame(detail::PromiseBase& frame) {
    _nextFrame.push_back({&frame, Time::frameCount(), 0, nullptr});
}

void TaskScheduler::ScheduleGameTime(detail::PromiseBase& frame, double seconds) {
    _gameTime.push_back({&frame, Time::frameCount(), Time::Mutable().time + seconds, nullptr});
}

void TaskScheduler::ScheduleRealTime(detail::PromiseBase& frame, double seconds) {
    _realTime.push_back({&frame, Time::frameCount(), Time::unscaledTime() + seconds, nullptr});
}

void TaskScheduler::ScheduleFixedStep(detail::PromiseBase& frame) {
    _fixedStep.push_back({&frame, Time::frameCount(), 0, nullptr});
}

void TaskScheduler::ScheduleWaitUntil(detail::PromiseBase& frame, detail::WaitUntilAwaiter& awaiter) {
    _waitUntil.push_back({&frame, Time::frameCount(), 0, &awaiter});
}

void TaskScheduler::Park(detail::PromiseBase& frame) {
    if (frame.parkedIndex >= 0) return;
    frame.parkedIndex = static_cast<int>(_parked.size());
    _parked.push_back(&frame);
}

void TaskScheduler::Unpark(detail::PromiseBase& frame) {
    int i = frame.parkedIndex;
    if (i < 0) return;
    detail::PromiseBase* last = _parked.back();
    _parked[i] = last;
    last->parkedIndex = i;
    _parked.pop_back();
    frame.parkedIndex = -1;
}

size_t TaskScheduler::WaitingCount() const {
    return _nextFrame.size() + _gameTime.size() + _realTime.size() + _waitUntil.size() + _fixedStep.size();
}

bool TaskScheduler::IsReady(Entry& e, Kind kind) const {
    if (kind == Kind::FixedStep) return true;
    if (e.frameScheduled >= Time::frameCount()) return false;
    switch (kind) {
        case Kind::NextFrame:
            return true;
        case Kind::GameTime:
            return Time::Mutable().time + kTimeEpsilon >= e.deadline;
        case Kind::RealTime:
            return Time::unscaledTime() + kTimeEpsilon >= e.deadline;
        case Kind::WaitUntil:
            try {
                return e.until->predicate();
            } catch (...) {
                e.until->error = std::current_exception();
                return true;
            }
        case Kind::FixedStep:
            return true;
    }
    return false;
}

void TaskScheduler::Process(std::vector<Entry>& list, Kind kind) {
    // Only the entries present now: a frame that waits again while we resume goes to a
    // later pass. Resuming may append to the list, so index it afresh every time.
    const size_t count = list.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        Entry e = list[i];
        if (!e.frame->OwnerAlive()) {
            e.frame->Drop();
        } else if (IsReady(e, kind)) {
            detail::StartedBy starter(e.frame->StarterLifetime());
            e.frame->handle.resume();
        } else {
            list[kept++] = e;
        }
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(count));
}

void TaskScheduler::RunTasksPhase() {
    _processing = true;
    DropDeadParked();
    DropDead(_fixedStep);  // no fixed steps while paused; still drop what has ended
    Process(_nextFrame, Kind::NextFrame);
    Process(_gameTime, Kind::GameTime);
    Process(_realTime, Kind::RealTime);
    Process(_waitUntil, Kind::WaitUntil);
    _processing = false;
    if (_dropPending) DropEnded();
}

void TaskScheduler::RunFixedStepEnd() {
    _processing = true;
    Process(_fixedStep, Kind::FixedStep);
    _processing = false;
    if (_dropPending) DropEnded();
}

void TaskScheduler::DropDead(std::vector<Entry>& list) {
    size_t kept = 0;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Entry e = list[i];
        if (e.frame->OwnerAlive()) {
            list[kept++] = e;
        } else {
            e.frame->Drop();
        }
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(count));
}

void TaskScheduler::DropDeadParked() {
    // Backwards: a drop swap-removes its own slot (and maybe those of frames awaiting
    // it), which only ever moves an already visited frame.
    for (size_t i = _parked.size(); i-- > 0;) {
        if (i >= _parked.size()) continue;
        if (!_parked[i]->OwnerAlive()) _parked[i]->Drop();
    }
}

void TaskScheduler::DropEnded() {
    if (_processing) {
        _dropPending = true;
        return;
    }
    _dropPending = false;
    DropDeadParked();
    for (auto* list : {&_nextFrame, &_gameTime, &_realTime, &_waitUntil, &_fixedStep}) DropDead(*list);
}

}  // namespace engine
