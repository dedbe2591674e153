/*
 * Turns two JSON Lines files of analytics events into one text report. Each file goes through
 * Append, which has Read split it into lines and Count add each JSON object to a FileSummary, then
 * prints the totals. Nothing is shared between the two files, and a line or file that can't be
 * used becomes a problem entry in the text instead of an exception.
 */
#include "game/Analytics/Report/AnalyticsReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/BoundedJson.h"
#include "game/Analytics/Common/DefaultParameterValues.h"
#include "game/Analytics/Common/GameEvents.h"
#include "game/Analytics/Common/Parameters.h"

namespace Analytics::Report {
namespace {

using Json = nlohmann::json;
using namespace Common;

struct FileSummary {
    // Non-blank lines, including activations and the ones skipped as problems.
    size_t lines = 0;
    size_t activations = 0;
    std::vector<std::string> problems;
    std::map<std::string, size_t> events;
    size_t started = 0, finished = 0, wins = 0;
    // Keyed by level number; an entry is created only together with its first time, so no list
    // here is empty, as Median requires.
    std::map<int, std::vector<int>> timesByLevel;
};

// The typed parameter's value, or null.
const Json* Value(const Json& line, const char* key) {
    // On a const Json, operator[] must not be given an absent key, so a contains check guards each
    // lookup.
    const Json* params = line.contains("parameters") ? &line["parameters"] : nullptr;
    if (!params || !params->is_object() || !params->contains(key)) return nullptr;
    const Json& p = (*params)[key];
    return p.is_object() && p.contains("value") ? &p["value"] : nullptr;
}

// An activation line returns early and adds nothing to the per-name event counts.
void Count(const Json& line, FileSummary& s) {
    // A member of another type counts as missing: the files are outside input.
    if (auto flag = line.find("activateApp"); flag != line.end() && flag->is_boolean() && flag->get<bool>()) {
        ++s.activations;
        return;
    }
    const auto event = line.find("event");
    const std::string name =
        event != line.end() && event->is_string() ? event->get<std::string>() : std::string("(unnamed)");
    ++s.events[name];
    if (name == GameEvents::LevelStart) ++s.started;
    if (name != GameEvents::LevelFinish) return;
    ++s.finished;
    const Json* result = Value(line, Parameters::Result);
    if (result && result->is_string() && *result == DefaultParameterValues::LevelWin) ++s.wins;
    const Json* level = Value(line, Parameters::LevelNumber);
    const Json* time = Value(line, Parameters::Time);
    // A finish lacking either integer still counts as finished, and perhaps won, but gives the
    // median no time.
    if (level && level->is_number_integer() && time && time->is_number_integer())
        s.timesByLevel[level->get<int>()].push_back(time->get<int>());
}

FileSummary Read(const std::filesystem::path& file) {
    FileSummary s;
    std::error_code ec;
    if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found) return s;
    std::string all;
    try {
        all = engine::ReadBoundedFile(file, engine::FileLimits::kReport);
    } catch (const engine::FileReadError& e) {
        s.problems.push_back(e.what());
        return s;
    }
    // Counts blank lines too, so a problem names the line's real place: in "{}\n\n[]" the array is
    // reported at 3, while lines ends at 2.
    int number = 0;
    for (size_t at = 0; at < all.size();) {
        size_t end = all.find('\n', at);
        // A last line without a newline runs to the end of the text; at then passes the size and
        // ends the loop.
        if (end == std::string::npos) end = all.size();
        const std::string_view text(all.data() + at, end - at);
        at = end + 1;
        ++number;
        if (text.empty()) continue;
        ++s.lines;
        // Stays null when parsing throws, so the object check below catches broken JSON as well as
        // arrays and plain values.
        Json line;
        try {
            line = engine::ParseBoundedJson<Json>(text, /*allowComments=*/false);
        } catch (const engine::JsonParseError&) {
        }
        if (!line.is_object()) {
            s.problems.push_back(fmt::format("{}:{}: not a JSON object", file.string(), number));
            continue;
        }
        Count(line, s);
    }
    return s;
}

// Takes a copy to sort, and v must not be empty. 30, 10, 20 gives 20; adding 40 gives (20 + 30) /
// 2 = 25.
double Median(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (static_cast<double>(v[n / 2 - 1]) + v[n / 2]) / 2.0;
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
