#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/input/InputEvent.h"

namespace engine::input {
namespace {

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
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// A pointer position is stored as a float: a larger coordinate would not convert.
bool ParseCoordinate(std::string_view s, double& out) {
    return ParseDouble(s, out) && std::fabs(out) <= std::numeric_limits<float>::max();
}

bool ParseInt(std::string_view s, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

InputScript ParseInputScript(std::string_view text, const std::string& source) {
    InputScript script;
    double last = 0;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = SplitWords(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& message) { throw InputScriptError(source, lineNo, message); };

        double time = 0;
        if (!ParseDouble(w[0], time) || time < 0)
            fail(fmt::format("expected a time in seconds, got '{}'", w[0]));
        if (time < last) fail(fmt::format("time {} is earlier than the line before ({})", w[0], last));
        last = time;
        if (w.size() < 2) fail("expected an event after the time");
        std::string_view kind = w[1];

        if (kind == "down" || kind == "move" || kind == "up") {
            int id = 0;
            double x = 0, y = 0;
            if (w.size() != 5 || !ParseInt(w[2], id) || id < 0 || !ParseCoordinate(w[3], x) ||
                !ParseCoordinate(w[4], y))
                fail(fmt::format("expected '{} POINTER X Y' (pointer a whole number >= 0, X and Y in pixels)",
                                 kind));
            auto type = kind == "down"   ? InputEventType::PointerDown
                        : kind == "move" ? InputEventType::PointerMove
                                         : InputEventType::PointerUp;
            script.events.push_back(
                {time, InputEvent::Pointer(type, id, {static_cast<float>(x), static_cast<float>(y)})});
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
            if (w.size() != 3 || !ParseDouble(w[2], delta) || delta < 0)
                fail("expected 'frame SECONDS' (the frame's length, >= 0)");
            script.frames.push_back({time, delta});
        } else {
            fail(fmt::format("unknown event '{}' (expected down, move, up, key, focus or frame)", kind));
        }
    }
    return script;
}

InputScript LoadInputScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputScriptError(path, 0, "cannot open the file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseInputScript(buffer.str(), path);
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
            return fmt::format("{:.17g} {} {} {:.9g} {:.9g}", time, kind, e.pointerId, e.position.x,
                               e.position.y);
        }
        case InputEventType::KeyDown:
            return fmt::format("{:.17g} key down {}", time, e.key);
        case InputEventType::KeyUp:
            return fmt::format("{:.17g} key up {}", time, e.key);
        case InputEventType::Focus:
            return fmt::format("{:.17g} focus {}", time, e.focused ? "gained" : "lost");
    }
    return {};
}

std::string FormatFrameLine(double time, double delta) {
    return fmt::format("{:.17g} frame {:.17g}", time, delta);
}

}  // namespace engine::input
