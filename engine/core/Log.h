#pragma once
#include <fmt/format.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log: information, warning and error lines through spdlog, to the console
// and, once OpenFile() is called, to a file in the data folder.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    static void Write(LogLevel level, std::string_view text);

    // Also writes every line to this file (created with its folder). Returns false when
    // the file cannot be opened; the console log goes on.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();
    // How the log file is written (::write unless a test makes it fail, as a full disk would);
    // null puts ::write back.
    using FileWrite = ssize_t (*)(int fd, const void* data, size_t size);
    static void SetFileWriteForTesting(FileWrite write);
    // Silences the console (tests keep their output readable); captures still see lines.
    static void SetConsoleEnabled(bool enabled);
};

// Collects every log line while it exists; tests read what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> _lines;
};

}  // namespace engine
