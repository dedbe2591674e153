#pragma once
#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine::input {

// The scripted side of input: replays a script (its events on the unscaled clock, its
// frame lines as the run's frame lengths) and records a run in the same format: the
// clock, then every frame's length and every event the game receives.
class InputRecorder {
public:
    // Replays a script from now on, on the unscaled clock (times count from the start of
    // the run).
    void Play(InputScript script);
    bool isPlaying() const { return _nextEvent < _script.events.size(); }
    // The next frame's length from the script's frame lines, while it has any.
    std::optional<double> NextFrameDelta();

    // Writes the run's clock, then every frame's length and every event the game receives,
    // to path.
    bool StartRecording(const std::string& path, const ClockSetting& clock, std::string& error);
    void StopRecording();

    // A frame's input begins: records the frame (now, and its length) and appends the
    // script's events due by now to due.
    void BeginFrame(double now, double delta, std::vector<InputEvent>& due);
    // An event the game received, at the unscaled time.
    void Record(const InputEvent& e);

private:
    InputScript _script;
    size_t _nextEvent = 0;
    size_t _nextFrame = 0;
    std::ofstream _record;
    int _recordedFrames = 0;
};

// The --input and --record options: replays the script and/or starts the recording. clock
// comes in as the command line's and goes out as the run's: a replayed script's own
// (ClockForReplay; a warning says so when that is not the one asked for). On a malformed
// script or an unwritable recording returns false with error set (the script's error
// names the file and line).
bool StartScriptedInput(InputRecorder& input, const std::optional<std::string>& script,
                        const std::optional<std::string>& record, ClockSetting& clock, std::string& error);

}  // namespace engine::input
