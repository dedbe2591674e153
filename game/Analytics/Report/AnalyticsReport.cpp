/*
 * Turns two analytics files, with one JSON object per line, into a readable text summary. For each
 * file, Read parses the lines, Count adds each object to a FileSummary, and Append prints the
 * totals, the skipped lines and the median level times. A missing file gets a note in the text.
 */
#include "game/Analytics/Report/AnalyticsReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/Analytics/Common/DefaultParameterValues.h"
#include "game/Analytics/Common/GameEvents.h"
#include "game/Analytics/Common/Parameters.h"

namespace Analytics::Report {
namespace {

using Json = nlohmann::json;
using namespace Common;

// Totals of one file. The ordered maps make events print by name and levels by ascending number.
// Unreadable lines count in lines too, so it can exceed activations plus events.
struct FileSummary {
    size_t lines = 0;
    size_t activations = 0;
    std::vector<std::string> problems;
    std::map<std::string, size_t> events;
    size_t started = 0, finished = 0, wins = 0;
    std::map<int, std::vector<int>> timesByLevel;
};

// The typed parameter's value, or null.
const Json* Value(const Json& line, const char* key) {
    // The value sits two objects deep, under the key inside "parameters" and then under "value". A
    // missing or wrongly shaped step gives null, so callers test the pointer before the type.
    const Json* params = line.contains("parameters") ? &line["parameters"] : nullptr;
    if (!params || !params->is_object() || !params->contains(key)) return nullptr;
    const Json& p = (*params)[key];
    return p.is_object() && p.contains("value") ? &p["value"] : nullptr;
}

void Count(const Json& line, FileSummary& s) {
    // Activations are tallied apart and never reach the counts per event name.
    if (line.value("activateApp", false)) {
        ++s.activations;
        return;
    }
    const std::string name = line.value("event", std::string("(unnamed)"));
    ++s.events[name];
    if (name == GameEvents::LevelStart) ++s.started;
    if (name != GameEvents::LevelFinish) return;
    ++s.finished;
    const Json* result = Value(line, Parameters::Result);
    if (result && result->is_string() && *result == DefaultParameterValues::LevelWin) ++s.wins;
    const Json* level = Value(line, Parameters::LevelNumber);
    const Json* time = Value(line, Parameters::Time);
    // A finish without an integer level and time still counts as finished but adds no time. Lost
    // levels add theirs too.
    if (level && level->is_number_integer() && time && time->is_number_integer())
        s.timesByLevel[level->get<int>()].push_back(time->get<int>());
}

FileSummary Read(const std::filesystem::path& file) {
    FileSummary s;
    std::ifstream in(file);
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        // Blank lines are numbered as well, so a reported problem points at the right line of the
        // file.
        ++number;
        if (text.empty()) continue;
        ++s.lines;
        // With exceptions turned off, a broken line, such as one cut short, comes back as
        // discarded and the reading goes on.
        Json line = Json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) {
            s.problems.push_back(fmt::format("{}:{}: not a JSON object", file.string(), number));
            continue;
        }
        Count(line, s);
    }
    return s;
}

// Takes a copy because it sorts. The values 9, 3, 5 give 5; the values 3, 5, 8, 20 give the mean
// of 5 and 8, 6.5. The list must not be empty, which holds here because Count creates a level's
// list only when adding a time.
double Median(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

void Append(std::string& out, const std::string& title, const std::filesystem::path& file) {
    out += fmt::format("{} ({})\n", title, file.string());
    if (!std::filesystem::exists(file)) {
        out += "  no file yet\n";
        return;
    }
    const FileSummary s = Read(file);
    out += fmt::format("  {} line(s), {} app activation(s)\n", s.lines, s.activations);
    for (const std::string& p : s.problems) out += "  skipped " + p + "\n";
    out += "  events per name:\n";
    for (const auto& [name, count] : s.events) out += fmt::format("    {:<24} {}\n", name, count);
    out += fmt::format("  levels started {}, finished {}, won {}\n", s.started, s.finished, s.wins);
    // The heading is left out when no finish gave a usable time.
    if (!s.timesByLevel.empty()) out += "  median time per level (s):\n";
    for (const auto& [level, times] : s.timesByLevel)
        out += fmt::format("    level {:<4} {:g} over {} finish(es)\n", level, Median(times), times.size());
}

}  // namespace

std::string AnalyticsReport::Summarize(const std::filesystem::path& dataDir) {
    std::string out;
    Append(out, "App metrics", dataDir / "analytics" / "app_metrics.jsonl");
    Append(out, "Social app events", dataDir / "analytics" / "social_events.jsonl");
    return out;
}

}  // namespace Analytics::Report
