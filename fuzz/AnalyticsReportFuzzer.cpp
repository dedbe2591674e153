// libFuzzer target for the analytics report reader: the input is split at the first NUL
// into the two networks' event files of a data folder; any bytes give a report (unreadable
// lines are counted and named), never an exception or a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/Analytics/Report/AnalyticsReport.h"

namespace {
namespace fs = std::filesystem;

struct Folder {
    Folder() {
        engine::Log::SetConsoleEnabled(false);
        path = fs::temp_directory_path() / ("lanternfall-fuzz-report-" + std::to_string(::getpid()));
        fs::create_directories(path / "analytics");
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

void Write(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folder folder;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    Write(folder.path / "analytics/app_metrics.jsonl", input.substr(0, split));
    Write(folder.path / "analytics/social_events.jsonl",
          split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
    (void)Analytics::Report::AnalyticsReport::Summarize(folder.path);
    return 0;
}
