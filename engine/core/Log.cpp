#include "engine/core/Log.h"

#include <fcntl.h>
#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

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

std::atomic<Log::FileWrite> g_fileWrite{&::write};

// The log file, opened by the game itself so that a link in its place is refused rather
// than followed (spdlog's own file sink would write through it to wherever it points).
// Each line goes out whole in its own write, with no buffer that a failed write could take
// with it: when the disk is full the file keeps every line written before, never a torn
// one, and the first line that fits again is preceded by how many were lost.
class OwnFileSink : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    explicit OwnFileSink(const std::filesystem::path& file) {
        _fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (_fd < 0) throw std::runtime_error(std::strerror(errno));
        struct stat info {};
        if (::fstat(_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(_fd);
            throw std::runtime_error("not a regular file");
        }
    }
    ~OwnFileSink() override { ::close(_fd); }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        if (_lost > 0) {
            const std::string note = fmt::format(
                "[lanternfall] {} log line(s) could not be written here: {}\n", _lost, _lostBecause);
            if (!WriteWhole(note.data(), note.size())) {
                ++_lost;
                return;
            }
            _lost = 0;
        }
        if (!WriteWhole(line.data(), line.size())) ++_lost;
    }
    void flush_() override {}

private:
    // Writes all of text or, failing that, cuts the file back to its last whole line.
    bool WriteWhole(const char* text, size_t size) {
        size_t done = 0;
        while (done < size) {
            const ssize_t n = g_fileWrite.load(std::memory_order_relaxed)(_fd, text + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                _lostBecause = n < 0 ? std::strerror(errno) : "nothing was written";
                if (done > 0 && ::ftruncate(_fd, _written) == 0) ::lseek(_fd, _written, SEEK_SET);
                return false;
            }
            done += static_cast<size_t>(n);
        }
        _written += static_cast<off_t>(size);
        return true;
    }

    int _fd = -1;
    off_t _written = 0;  // bytes of whole lines in the file
    int _lost = 0;       // lines not written since the last one that was
    std::string _lostBecause;
};

}  // namespace

void Log::SetFileWriteForTesting(FileWrite write) {
    g_fileWrite.store(write ? write : &::write, std::memory_order_relaxed);
}

namespace {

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
        s.file = std::make_shared<spdlog::logger>("lanternfall_file", std::make_shared<OwnFileSink>(file));
        s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        s.file->flush_on(spdlog::level::info);
        return true;
    } catch (const std::exception& e) {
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
