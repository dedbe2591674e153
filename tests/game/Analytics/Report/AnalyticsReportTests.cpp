/*
 * Builds throwaway analytics folders in the system temp directory, runs AnalyticsReport::Summarize
 * on them and searches the returned text for expected phrases. Finish supplies level_finish
 * records, one JSON object per line, and each test deletes its folder at the end. One test covers
 * counts and medians with a broken line mixed in, the other wrongly typed members and a symlink to
 * a device.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <unistd.h>
#include <filesystem>

#include <fstream>

#include "game/Analytics/Report/AnalyticsReport.h"

using Analytics::Report::AnalyticsReport;

namespace {
// Doubled braces are fmt's escape for literal ones, so only the three single pairs take level,
// result and time, in that order. The result goes in unescaped and must hold no quotes or
// backslashes.
std::string Finish(int level, const char* result, int time) {
    return fmt::format(
        R"({{"event":"level_finish","parameters":{{"level_number":{{"type":"int","value":{}}},)"
        R"("result":{{"type":"string","value":"{}"}},"time":{{"type":"int","value":{}}}}},"timestamp":1}})",
        level, result, time);
}
}  // namespace

TEST(AnalyticsReportSummary, CountsEventsLevelsWinsAndMedianTimesAndNamesBadLines) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("lanternfall-report-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "analytics");
    {
        // The inner scope closes the stream, which flushes the lines to disk before Summarize
        // reads them.
        std::ofstream out(dir / "analytics" / "app_metrics.jsonl");
        out << R"({"event":"level_start","parameters":{},"timestamp":1})"
            << "\n"
            << Finish(1, "win", 30) << "\n"
            << Finish(1, "lose", 50) << "\n"
            << Finish(1, "win", 70) << "\n"
            << Finish(2, "win", 10) << "\n"
            << Finish(2, "win", 20) << "\n"
            << "{broken\n";
    }
    const std::string report = AnalyticsReport::Summarize(dir);
    // One start, five finishes and the broken line make 7: a line that fails to parse still
    // counts.
    EXPECT_NE(report.find("7 line(s), 0 app activation(s)"), std::string::npos) << report;
    EXPECT_NE(report.find("app_metrics.jsonl:7: not a JSON object"), std::string::npos) << report;
    EXPECT_NE(report.find("level_finish             5"), std::string::npos) << report;
    EXPECT_NE(report.find("levels started 1, finished 5, won 4"), std::string::npos) << report;
    // The lost run is among the 3 finishes: the middle of 30, 50 and 70 is 50.
    EXPECT_NE(report.find("level 1    50 over 3 finish(es)"), std::string::npos) << report;
    // With an even count the two middle times are averaged: (10 + 20) / 2 = 15.
    EXPECT_NE(report.find("level 2    15 over 2 finish(es)"), std::string::npos) << report;
    EXPECT_NE(report.find("Social app events"), std::string::npos);
    EXPECT_NE(report.find("no file yet"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// Members of the wrong type count as missing, and a device in a file's place is named as a
// problem instead of being read forever.
TEST(AnalyticsReportSummary, MistypedMembersAndSpecialFilesAreReportedNotFatal) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("lanternfall-report-types-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "analytics");
    // The unnamed stream is destroyed at the end of this statement, so the file is complete before
    // it is read.
    std::ofstream(dir / "analytics" / "app_metrics.jsonl") << R"({"event": 5, "activateApp": "yes"})"
                                                           << "\n"
                                                           << Finish(1, "win", 2147483647) << "\n"
                                                           << Finish(1, "win", 2147483647) << "\n";
    std::filesystem::create_symlink("/dev/zero", dir / "analytics" / "social_events.jsonl");
    std::string report;
    ASSERT_NO_THROW(report = AnalyticsReport::Summarize(dir));
    EXPECT_NE(report.find("(unnamed)                1"), std::string::npos) << report;
    EXPECT_NE(report.find("0 app activation(s)"), std::string::npos) << report;
    // Adding the two times in 32 bits would overflow; the expected median is 2147483647, shown
    // with six significant digits.
    EXPECT_NE(report.find("level 1    2.14748e+09 over 2 finish(es)"), std::string::npos) << report;
    EXPECT_NE(report.find("social_events.jsonl\" is not a regular file"), std::string::npos) << report;
    std::filesystem::remove_all(dir);
}
