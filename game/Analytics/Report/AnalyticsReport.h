#pragma once
#include <filesystem>
#include <string>

namespace Analytics::Report {

// A developer's summary of what the analytics SDK stand-ins wrote to the data folder:
// per network file, events per name, levels started and finished, wins, and the median
// time per level number. Unreadable lines are counted and named, never fatal.
class AnalyticsReport {
public:
    static std::string Summarize(const std::filesystem::path& dataDir);
};

}  // namespace Analytics::Report
