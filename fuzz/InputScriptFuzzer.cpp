// libFuzzer target for the input-script parser: any text must parse or fail with
// InputScriptError, and a parsed script written back line by line must parse again into
// the same events and frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/InputEvent.h"

namespace {
using namespace engine::input;

std::string Format(const InputScript& script) {
    std::string text;
    for (const auto& e : script.events) text += FormatInputLine(e.time, e.event) + "\n";
    return text;
}

std::string FormatFrames(const InputScript& script) {
    std::string text;
    for (const auto& f : script.frames) text += FormatFrameLine(f.time, f.delta) + "\n";
    return text;
}

bool SameEvents(const InputScript& a, const InputScript& b) {
    if (a.events.size() != b.events.size()) return false;
    for (size_t i = 0; i < a.events.size(); ++i)
        if (a.events[i].time != b.events[i].time || !(a.events[i].event == b.events[i].event)) return false;
    return true;
}

bool SameFrames(const InputScript& a, const InputScript& b) {
    if (a.frames.size() != b.frames.size()) return false;
    for (size_t i = 0; i < a.frames.size(); ++i)
        if (a.frames[i].time != b.frames[i].time || a.frames[i].delta != b.frames[i].delta) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputScript script;
    try {
        script = ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const InputScriptError&) {
        return 0;
    }
    // Events and frames are each in time order, so each written back on its own parses again.
    if (!SameEvents(script, ParseInputScript(Format(script), "events"))) std::abort();
    if (!SameFrames(script, ParseInputScript(FormatFrames(script), "frames"))) std::abort();
    return 0;
}
