#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/FrameClock.h"

namespace engine::input {

enum class InputEventType : uint8_t {
    PointerDown,
    PointerMove,
    PointerUp,
    KeyDown,
    KeyUp,
    Focus,
    PadButtonDown,
    PadButtonUp,
    PadStick,
    PadAdded,
    PadRemoved,
};

// Where the player's hand was: a pointer event pushed by the keys or by a gamepad's stick
// (the on-screen joystick driven for them) says so, which the input hints follow.
enum class InputDevice : uint8_t { Pointer, Keyboard, Gamepad };

// One input event as the game receives it. Pointer positions are screen pixels with the
// origin at the bottom left; pointer 0 is the first finger (or the mouse standing for it).
// Keys are lower-case names with '_' for spaces ("space", "escape", "left_shift", "a").
// Gamepad events name the pad (0 for the first one plugged in); buttons carry SDL's
// game-controller names in key ("a", "b", "start", "back", "dpup" ...), the left stick
// its deflection in position (x right, y up, each -1..1).
struct InputEvent {
    InputEventType type = InputEventType::PointerDown;
    int pointerId = 0;
    Vector2 position{0, 0};
    std::string key;
    bool focused = true;
    int pad = 0;
    InputDevice device = InputDevice::Pointer;

    static InputEvent Pointer(InputEventType type, int id, Vector2 position) {
        InputEvent e;
        e.type = type;
        e.pointerId = id;
        e.position = position;
        return e;
    }
    static InputEvent Key(bool down, std::string name) {
        InputEvent e;
        e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
        e.key = std::move(name);
        e.device = InputDevice::Keyboard;
        return e;
    }
    static InputEvent Focus(bool focused) {
        InputEvent e;
        e.type = InputEventType::Focus;
        e.focused = focused;
        return e;
    }
    static InputEvent PadButton(bool down, int pad, std::string button) {
        InputEvent e;
        e.type = down ? InputEventType::PadButtonDown : InputEventType::PadButtonUp;
        e.pad = pad;
        e.key = std::move(button);
        e.device = InputDevice::Gamepad;
        return e;
    }
    static InputEvent PadStick(int pad, Vector2 deflection) {
        InputEvent e;
        e.type = InputEventType::PadStick;
        e.pad = pad;
        e.position = deflection;
        e.device = InputDevice::Gamepad;
        return e;
    }
    static InputEvent PadPlug(bool added, int pad) {
        InputEvent e;
        e.type = added ? InputEventType::PadAdded : InputEventType::PadRemoved;
        e.pad = pad;
        e.device = InputDevice::Gamepad;
        return e;
    }
    // A pointer event pushed on behalf of the keys or a gamepad.
    InputEvent& From(InputDevice source) {
        device = source;
        return *this;
    }
    bool isPointer() const { return type <= InputEventType::PointerUp; }
    bool isKey() const { return type == InputEventType::KeyDown || type == InputEventType::KeyUp; }
    bool isPad() const { return type >= InputEventType::PadButtonDown; }
    bool operator==(const InputEvent&) const = default;
};

// A timed script of input: events delivered in the first frame whose unscaled clock has
// reached their time, and optionally the length of every frame (so a recorded session
// replays on the same clock). The format is documented in docs/input.md.
struct InputScript {
    struct TimedEvent {
        double time;
        InputEvent event;
    };
    struct Frame {
        double time;   // the unscaled clock at the end of the frame
        double delta;  // the frame's length in seconds
    };
    std::vector<TimedEvent> events;
    std::vector<Frame> frames;
    // The clock the session was played on, from its 'clock' line; a script without one
    // was played at a steady 60 frames a second.
    std::optional<ClockSetting> clock;
};

// The clock a run replaying script uses when the command line asked for `asked`: the
// script's own (so a session replays as it was played), except that a script stating
// none, with no frame lines, keeps the real clock when no steady one was asked for (a
// hand-written script watched in the window). notice says why the asked clock is not used,
// when it is not.
struct ReplayClock {
    ClockSetting clock;
    std::string notice;
};
ReplayClock ClockForReplay(const InputScript& script, const ClockSetting& asked, const std::string& source);

// A malformed script; what() names the source and the line: "FILE:LINE: message".
class InputScriptError : public std::runtime_error {
public:
    InputScriptError(const std::string& source, int line, const std::string& message)
        : std::runtime_error(source + ":" + std::to_string(line) + ": " + message), _line(line) {}
    int line() const { return _line; }

private:
    int _line;
};

// At most this many events and frame lines in one script, and this many bytes in its file.
inline constexpr size_t kMaxScriptEvents = 1'000'000;
inline constexpr size_t kMaxScriptBytes = 64u << 20;

// Parses script text; source names it in errors. Throws InputScriptError.
InputScript ParseInputScript(std::string_view text, const std::string& source);
// Reads and parses a file; a missing, special or oversized file is an InputScriptError on
// line 0.
InputScript LoadInputScript(const std::string& path);
// One script line (without the newline) for an event or a frame.
std::string FormatInputLine(double time, const InputEvent& e);
std::string FormatFrameLine(double time, double delta);
std::string FormatClockLine(const ClockSetting& clock);

}  // namespace engine::input
