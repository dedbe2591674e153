/*
 * Converts between the text form of an input script and InputScript, and settles which clock a
 * replay runs on. Parsing cuts the text into lines and words, picks a form by the leading words
 * and appends to the events or the frames; the first bad line throws with its source and number.
 * The Format functions write lines that the same parser reads back, so a change to the syntax has
 * to be made on both sides.
 */
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/BoundedFile.h"
#include "engine/core/CharConv.h"
#include "engine/input/InputEvent.h"

namespace engine::input {
namespace {

// The words are views into the caller's text and must not outlive it. Counting '\r' as a blank
// lets files with CRLF line ends parse like others, and a blank line gives an empty list.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ParseDouble(std::string_view s, double& out) {
    auto [ptr, ec] = engine::FromChars(s.data(), s.data() + s.size(), out);
    // The number must fill the whole word, so "1.5x" is refused although 1.5 converts; infinities
    // and NaN are refused too, since they would defeat the range and order checks made later.
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// A pointer position is stored as a float: a larger coordinate would not convert.
bool ParseCoordinate(std::string_view s, double& out) {
    // For example 1e39 is a valid double but lies above the largest float, about 3.4e38, and is
    // refused here.
    return ParseDouble(s, out) && std::fabs(out) <= std::numeric_limits<float>::max();
}

bool ParseInt(std::string_view s, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // As with doubles, leftovers fail: "3.0" stops at the point. A value too large for int comes
    // back as an error code, not wrapped.
    return ec == std::errc() && ptr == s.data() + s.size();
}

// There is no word for Pointer: a plain pointer line simply leaves the device out, and any other
// word is an error for the caller.
std::optional<InputDevice> DeviceNamed(std::string_view name) {
    if (name == "keys") return InputDevice::Keyboard;
    if (name == "pad") return InputDevice::Gamepad;
    return std::nullopt;
}

// The inverse of DeviceNamed. The suffix carries its own leading space so that a plain pointer
// line ends without a trailing blank.
const char* DeviceSuffix(InputDevice device) {
    switch (device) {
        case InputDevice::Keyboard:
            return " keys";
        case InputDevice::Gamepad:
            return " pad";
        case InputDevice::Pointer:
            break;
    }
    return "";
}

// pad added N | pad removed N | pad down N BUTTON | pad up N BUTTON | pad stick N X Y
template <typename Fail>
InputEvent ParsePadEvent(const std::vector<std::string_view>& w, Fail&& fail) {
    // The word counts below include the time and the word "pad": "2.5 pad down 0 a" has five
    // words, with the pad number in w[3] and the button in w[4].
    int pad = 0;
    std::string_view what = w.size() > 2 ? w[2] : std::string_view();
    // The size test comes first so that w[3] is read only when it exists; padOk then guards each
    // form below.
    const bool padOk = w.size() > 3 && ParseInt(w[3], pad) && pad >= 0;
    if ((what == "added" || what == "removed") && w.size() == 4 && padOk)
        return InputEvent::PadPlug(what == "added", pad);
    if ((what == "down" || what == "up") && w.size() == 5 && padOk)
        return InputEvent::PadButton(what == "down", pad, std::string(w[4]));
    double x = 0, y = 0;
    if (what == "stick" && w.size() == 6 && padOk && ParseDouble(w[4], x) && ParseDouble(w[5], y) &&
        std::fabs(x) <= 1 && std::fabs(y) <= 1)
        return InputEvent::PadStick(pad, {static_cast<float>(x), static_cast<float>(y)});
    fail(
        "expected 'pad added PAD', 'pad removed PAD', 'pad down PAD BUTTON', 'pad up PAD BUTTON' or "
        "'pad stick PAD X Y' (pad a whole number >= 0, X and Y from -1 to 1)");
    // Not reached with the fail that ParseInputScript passes, which throws; it only gives the
    // function a value to return.
    return {};
}

// clock RATE | clock jitter SEED | clock real
template <typename Fail>
ClockSetting ParseClock(const std::vector<std::string_view>& w, Fail&& fail) {
    // A clock line has no time in front, so its words count from "clock" itself. The default
    // ClockSetting stands for the real clock.
    if (w.size() == 2 && w[1] == "real") return ClockSetting{};
    if (w.size() == 3 && w[1] == "jitter")
        if (std::optional<uint32_t> seed = ParseJitterSeed(w[2])) return ClockSetting::Jitter(*seed);
    if (w.size() == 2)
        if (std::optional<double> rate = ParseFrameRate(w[1])) return ClockSetting::Fixed(*rate);
    fail(
        fmt::format("expected 'clock RATE' (frames a second, {} to {}), 'clock jitter SEED' (a whole number "
                    "from 0 to 4294967295) or 'clock real'",
                    ClockSetting::kMinRate, ClockSetting::kMaxRate));
    return {};
}

}  // namespace

InputScript ParseInputScript(std::string_view text, const std::string& source) {
    InputScript script;
    double last = 0;
    int lineNo = 0;
    int clockLine = 0;
    size_t pos = 0;
    // pos ends one past the size, which stops the loop. Text ending in a newline yields one last
    // empty line, which is skipped: for "a\n" pos goes 0, 2, 3.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // A '#' starts a comment even inside a word, so no key or button name can contain one.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = SplitWords(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& message) { throw InputScriptError(source, lineNo, message); };
        // Checked before the line is stored, so a script may hold exactly the limit and the next
        // line that is not blank fails.
        if (script.events.size() + script.frames.size() >= kMaxScriptEvents)
            fail(fmt::format("more than the limit of {} events and frames", kMaxScriptEvents));

        // The clock heads the script: the times of every line below count on it.
        if (w[0] == "clock") {
            // Line numbers start at 1, so 0 means that no clock line has been seen.
            if (clockLine) fail(fmt::format("the clock is stated twice (first on line {})", clockLine));
            if (!script.events.empty() || !script.frames.empty())
                fail("the clock line must come before the first event");
            script.clock = ParseClock(w, fail);
            clockLine = lineNo;
            continue;
        }
        double time = 0;
        if (!ParseDouble(w[0], time) || time < 0)
            fail(fmt::format("expected a time in seconds, got '{}'", w[0]));
        // Events and frame lines share this one order. Equal times are allowed, so several events
        // can fall in one instant; BeginFrame relies on the order, as it stops at the first event
        // not yet due.
        if (time < last) fail(fmt::format("time {} is earlier than the line before ({})", w[0], last));
        last = time;
        if (w.size() < 2) fail("expected an event after the time");
        std::string_view kind = w[1];

        if (kind == "down" || kind == "move" || kind == "up") {
            int id = 0;
            double x = 0, y = 0;
            // Five words mean a plain pointer event; a sixth must name a device, or the empty
            // optional fails the test below. That test checks the word count before it reads w[2]
            // to w[4].
            std::optional<InputDevice> device = w.size() == 6 ? DeviceNamed(w[5]) : InputDevice::Pointer;
            if ((w.size() != 5 && w.size() != 6) || !ParseInt(w[2], id) || id < 0 ||
                !ParseCoordinate(w[3], x) || !ParseCoordinate(w[4], y) || !device)
                fail(
                    fmt::format("expected '{} POINTER X Y' (pointer a whole number >= 0, X and Y in pixels), "
                                "optionally followed by 'keys' or 'pad'",
                                kind));
            auto type = kind == "down"   ? InputEventType::PointerDown
                        : kind == "move" ? InputEventType::PointerMove
                                         : InputEventType::PointerUp;
            script.events.push_back(
                {time, InputEvent::Pointer(type, id, {static_cast<float>(x), static_cast<float>(y)})
                           .From(*device)});
        } else if (kind == "pad") {
            script.events.push_back({time, ParsePadEvent(w, fail)});
        } else if (kind == "key") {
            if (w.size() != 4 || (w[2] != "down" && w[2] != "up"))
                fail("expected 'key down NAME' or 'key up NAME'");
            script.events.push_back({time, InputEvent::Key(w[2] == "down", std::string(w[3]))});
        } else if (kind == "focus") {
            if (w.size() != 3 || (w[2] != "gained" && w[2] != "lost"))
                fail("expected 'focus gained' or 'focus lost'");
            script.events.push_back({time, InputEvent::Focus(w[2] == "gained")});
        } else if (kind == "frame") {
            double delta = 0;
            // A frame of length zero is accepted; only negative lengths are refused.
            if (w.size() != 3 || !ParseDouble(w[2], delta) || delta < 0)
                fail("expected 'frame SECONDS' (the frame's length, >= 0)");
            script.frames.push_back({time, delta});
        } else {
            fail(fmt::format("unknown event '{}' (expected down, move, up, key, pad, focus or frame)", kind));
        }
    }
    return script;
}

InputScript LoadInputScript(const std::string& path) {
    std::string text;
    try {
        text = ReadBoundedFile(path, kMaxScriptBytes);
    } catch (const FileReadError& e) {
        throw InputScriptError(path, 0, e.reason());
    }
    return ParseInputScript(text, path);
}

std::string FormatInputLine(double time, const InputEvent& e) {
    // 17 significant digits read back as the same double, so replays hit the same frame.
    switch (e.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerMove:
        case InputEventType::PointerUp: {
            const char* kind = e.type == InputEventType::PointerDown   ? "down"
                               : e.type == InputEventType::PointerMove ? "move"
                                                                       : "up";
            // Nine significant digits are enough to restore a float exactly. A press driven by the
            // keys comes out as "2.5 down 0 100 200 keys", the six-word form of the parser.
            return fmt::format("{:.17g} {} {} {:.9g} {:.9g}{}", time, kind, e.pointerId, e.position.x,
                               e.position.y, DeviceSuffix(e.device));
        }
        case InputEventType::PadButtonDown:
            return fmt::format("{:.17g} pad down {} {}", time, e.pad, e.key);
        case InputEventType::PadButtonUp:
            return fmt::format("{:.17g} pad up {} {}", time, e.pad, e.key);
        case InputEventType::PadStick:
            return fmt::format("{:.17g} pad stick {} {:.9g} {:.9g}", time, e.pad, e.position.x, e.position.y);
        case InputEventType::PadAdded:
            return fmt::format("{:.17g} pad added {}", time, e.pad);
        case InputEventType::PadRemoved:
            return fmt::format("{:.17g} pad removed {}", time, e.pad);
        // The device is not written for keys, because InputEvent::Key sets it again on reading.
        // The name must be a single word without blanks, or the line would not parse.
        case InputEventType::KeyDown:
            return fmt::format("{:.17g} key down {}", time, e.key);
        case InputEventType::KeyUp:
            return fmt::format("{:.17g} key up {}", time, e.key);
        case InputEventType::Focus:
            return fmt::format("{:.17g} focus {}", time, e.focused ? "gained" : "lost");
    }
    // Reached only for a value outside the enumeration; the switch has no default case.
    return {};
}

std::string FormatFrameLine(double time, double delta) {
    return fmt::format("{:.17g} frame {:.17g}", time, delta);
}

std::string FormatClockLine(const ClockSetting& clock) {
    return "clock " + clock.ScriptWords();
}

ReplayClock ClockForReplay(const InputScript& script, const ClockSetting& asked, const std::string& source) {
    // With no clock line, no frame lines and no steady clock asked for, nothing fixes the timing,
    // so the asked clock stays and there is no notice.
    if (!script.clock && script.frames.empty() && !asked.deterministic()) return {asked, {}};
    // A script that states no clock but gets this far counts as played at the default fixed rate,
    // even when the command line asked for another steady clock.
    const ClockSetting played = script.clock.value_or(ClockSetting::Fixed());
    ReplayClock replay{played, {}};
    // Only a deterministic clock that was asked for and differs earns a notice; replacing the real
    // clock passes silently.
    if (asked.deterministic() && !(asked == played)) {
        // A script played on the real clock but holding frame lines is timed by those lines, so
        // the notice names them instead of the clock.
        const std::string how =
            script.frames.empty() || played.deterministic() ? "that clock" : "its recorded frames";
        replay.notice = fmt::format("Input script {} was played with {}{}: it replays with {}, not with {}",
                                    source, played.Describe(), script.clock ? "" : " (it states no clock)",
                                    how, asked.Describe());
    }
    return replay;
}

}  // namespace engine::input
