/*
 * Sends each log line to the registered captures, then to the console, then to the open file, if
 * any. All three hang off one state object built on first use, which the static calls and the
 * captures' constructors share. That state and its spdlog sinks take no locks, so logging has to
 * stay on one thread.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool consoleEnabled = true;
    std::vector<LogCapture*> captures;

    LogState() {
        console = spdlog::stderr_color_st("lanternfall");
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // Captures are fed before the console switch is tested, so they see lines the console drops.
    for (LogCapture* c : s.captures) c->_lines.push_back({level, std::string(text)});
    // The text goes in as an argument, not as the format, so braces inside it are printed as they
    // are.
    if (s.consoleEnabled) s.console->log(ToSpd(level), "{}", text);
    if (s.file) s.file->log(ToSpd(level), "{}", text);
}

bool Log::OpenFile(const std::filesystem::path& file) {
    auto& s = State();
    CloseFile();
    try {
        std::filesystem::create_directories(file.parent_path());
        // The flag true truncates an existing file. The logger is built directly, outside spdlog's
        // registry, so its name can be reused at the next open.
        s.file = std::make_shared<spdlog::logger>(
            "lanternfall_file", std::make_shared<spdlog::sinks::basic_file_sink_st>(file.string(), true));
        s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        // Info is the lowest level written here, so each line reaches the file at once.
        s.file->flush_on(spdlog::level::info);
        return true;
    } catch (const std::exception& e) {
        // Cleared before the warning is written, so that line goes only to captures and console.
        s.file.reset();
        Write(LogLevel::Warning, fmt::format("Cannot open log file {}: {}", file.string(), e.what()));
        return false;
    }
}

void Log::CloseFile() {
    auto& s = State();
    if (s.file) s.file->flush();
    s.file.reset();
}

void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}

LogCapture::LogCapture() {
    State().captures.push_back(this);
}
LogCapture::~LogCapture() {
    auto& c = State().captures;
    // Removes by address, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}
size_t LogCapture::Count(LogLevel level) const {
    return std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.level == level; });
}

}  // namespace engine
