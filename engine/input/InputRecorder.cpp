/*
 * Steps two independent cursors through a loaded script, one over its timed events and one over
 * its frame lengths, while an optional output file takes down the running session line by line.
 * StartScriptedInput ties the two together: it loads the script first, because the clock that
 * settles on heads any recording begun afterwards.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::input {
namespace {

// Events a little before the clock still count as due (the clock sums float deltas).
constexpr double kTimeSlack = 1e-6;

}  // namespace

void InputRecorder::Play(InputScript script) {
    _script = std::move(script);
    _nextEvent = 0;
    _nextFrame = 0;
}

// Each call consumes one frame line, so it must be called once per frame or lengths are skipped.
std::optional<double> InputRecorder::NextFrameDelta() {
    if (_nextFrame >= _script.frames.size()) return std::nullopt;
    return _script.frames[_nextFrame++].delta;
}

bool InputRecorder::StartRecording(const std::string& path, const ClockSetting& clock, std::string& error) {
    // Opening an ofstream that is already open fails, so a running recording is closed first.
    StopRecording();
    _record.open(path, std::ios::out | std::ios::trunc);
    if (!_record) {
        error = "cannot write the input recording " + path;
        return false;
    }
    _record << "# Lanternfall input recording: time in seconds, then the event (docs/input.md)\n"
            << FormatClockLine(clock) << '\n';
    return true;
}

void InputRecorder::StopRecording() {
    if (_record.is_open()) _record.close();
}

void InputRecorder::BeginFrame(double now, double delta, std::vector<InputEvent>& due) {
    if (_record.is_open()) {
        _record << FormatFrameLine(now, delta) << '\n';
        // Flushing on frames 60, 120 and so on bounds what an abrupt exit can lose without writing
        // to disk every frame.
        if (++_recordedFrames % 60 == 0) _record.flush();
    }
    // The script's events first: they stand for what happened during the frame that ended.
    while (_nextEvent < _script.events.size() && _script.events[_nextEvent].time <= now + kTimeSlack)
        due.push_back(_script.events[_nextEvent++].event);
}

void InputRecorder::Record(const InputEvent& e) {
    if (_record.is_open()) _record << FormatInputLine(Time::unscaledTime(), e) << '\n';
}

bool StartScriptedInput(InputRecorder& input, const std::optional<std::string>& script,
                        const std::optional<std::string>& record, ClockSetting& clock, std::string& error) {
    if (script) {
        try {
            InputScript loaded = LoadInputScript(*script);
            ReplayClock replay = ClockForReplay(loaded, clock, *script);
            if (!replay.notice.empty()) Log::Warning("{}", replay.notice);
            clock = replay.clock;
            input.Play(std::move(loaded));
        } catch (const InputScriptError& e) {
            error = std::string("bad input script ") + e.what();
            return false;
        }
    }
    // By now clock holds the replayed script's clock, so a session replayed and recorded at once
    // states the clock it really ran on.
    return !record || input.StartRecording(*record, clock, error);
}

}  // namespace engine::input
