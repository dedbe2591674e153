// libFuzzer target for the analytics report reader: the input is split at the first NUL
// into the two networks' event files of a data folder; any bytes give a report (unreadable
// lines are counted and named), never an exception or a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/FuzzFolder.h"
#include "game/Analytics/Report/AnalyticsReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::FuzzFolder folder("report");
    static const bool made = std::filesystem::create_directories(folder.path / "analytics");
    (void)made;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    fuzz::WriteFile(folder.path / "analytics/app_metrics.jsonl", input.substr(0, split));
    fuzz::WriteFile(folder.path / "analytics/social_events.jsonl",
                    split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
    (void)Analytics::Report::AnalyticsReport::Summarize(folder.path);
    return 0;
}
