/*
 * Turns the text of a plan into the list of steps the bot plays. Load reads the file under a size
 * limit and hands its text to Parse, which splits each line into words, looks the first one up in
 * the grammar table and builds a step from the rest. Parsing stops at the first line that is
 * wrong, so a caller gets either a whole plan or a SolutionPlanError. A timeout stays in force
 * from line to line until another one replaces it.
 */
#include "devtools/Autoplay/SolutionPlan.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/BoundedFile.h"
#include "engine/core/CharConv.h"

namespace Tools::Autoplay {
namespace {

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole word has to be a number: "1.5" passes, while "1.5s" leaves ptr short of the end and is
// refused. The isfinite test matters for NaN, since range checks such as `x < 0 || x > 600` are
// both false for it and would let it through.
bool ReadNumber(const std::string& word, float& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = engine::FromChars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

struct Syntax {
    PlanStep::Kind kind;
    // The counts leave out the verb itself.
    size_t minArgs, maxArgs;
    const char* usage;
};

const std::map<std::string, Syntax, std::less<>>& Grammar() {
    using K = PlanStep::Kind;
    static const std::map<std::string, Syntax, std::less<>> grammar = {
        {"take", {K::Take, 1, 2, "take OBJECT [HOLD]"}},
        {"deliver", {K::Deliver, 1, 1, "deliver AREA"}},
        {"goto", {K::GoTo, 1, 1, "goto NAME"}},
        {"collect", {K::Collect, 1, 1, "collect PICKUP"}},
        {"go", {K::Go, 2, 2, "go X Z"}},
        {"recruit", {K::Recruit, 1, 1, "recruit HERO"}},
        {"switch", {K::Switch, 0, 0, "switch"}},
        {"drop", {K::Drop, 0, 0, "drop"}},
        {"press", {K::Press, 1, 1, "press BUTTON"}},
        {"wait", {K::Wait, 1, 1, "wait SECONDS"}},
    };
    return grammar;
}

}  // namespace

SolutionPlan SolutionPlan::Parse(std::string_view text, const std::string& source) {
    SolutionPlan plan;
    float timeout = 20;
    int lineNumber = 0;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // It always throws, so the code after a failed check can rely on the check: `it` is
        // dereferenced and words[0] is read only once they are known to exist.
        const auto fail = [&](const std::string& message) {
            throw SolutionPlanError(source + ":" + std::to_string(lineNumber) + ": " + message);
        };
        // Cut before the split, so a comment may follow a step on its own line; a line that holds
        // nothing else comes out empty and is skipped, though still counted for the messages.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        const std::string verb = words.front();
        words.erase(words.begin());
        if (verb == "timeout") {
            // The count is tested first because words[0] exists only then. ReadNumber writes
            // straight into the running timeout, which is fine as a refused value ends the parse.
            if (words.size() != 1 || !ReadNumber(words[0], timeout) || timeout <= 0 || timeout > 600)
                fail("expected 'timeout SECONDS' (more than 0, at most 600)");
            continue;
        }
        const auto it = Grammar().find(verb);
        if (it == Grammar().end())
            fail("unknown step '" + verb +
                 "' (take, deliver, goto, collect, go, recruit, switch, drop, press, wait, timeout)");
        const Syntax& syntax = it->second;
        if (words.size() < syntax.minArgs || words.size() > syntax.maxArgs)
            fail(std::string("expected '") + syntax.usage + "'");
        PlanStep step;
        step.kind = syntax.kind;
        step.timeout = timeout;
        step.line = lineNumber;
        step.text = verb;
        for (const std::string& w : words) step.text += " " + w;
        switch (step.kind) {
            case PlanStep::Kind::Go: {
                float x = 0, z = 0;
                if (!ReadNumber(words[0], x) || !ReadNumber(words[1], z))
                    fail("expected 'go X Z' (metres, in the level's frame)");
                step.point = engine::Vector3(x, 0, z);
                break;
            }
            case PlanStep::Kind::Wait:
                if (!ReadNumber(words[0], step.seconds) || step.seconds < 0 || step.seconds > 600)
                    fail("expected 'wait SECONDS' (0 to 600)");
                // A wait gets its own limit, one second beyond its length, in place of the running
                // timeout: "wait 30" may take 31 s even under "timeout 10".
                step.timeout = step.seconds + 1;
                break;
            default:
                // "take Crate HoldLeft" gives target Crate and hold HoldLeft; "switch" and "drop"
                // leave both empty.
                if (!words.empty()) step.target = words[0];
                if (words.size() > 1) step.hold = words[1];
                break;
        }
        plan.steps.push_back(std::move(step));
    }
    if (plan.steps.empty()) throw SolutionPlanError(source + ": the plan has no steps");
    // A timeout line placed after the last step therefore changes this limit alone.
    plan.victoryTimeout = timeout;
    return plan;
}

SolutionPlan SolutionPlan::Load(const std::filesystem::path& file) {
    constexpr size_t kMaxSize = 64 * 1024;  // a plan is a few dozen lines
    std::error_code ec;
    // Only a path with nothing at it is reported here. symlink_status does not follow links, so a
    // link whose target is gone passes on to the read below.
    if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found)
        throw SolutionPlanError(file.string() + ": no solution plan (cannot read the file)");
    try {
        // Errors from Parse already carry the file and line and pass through the catch untouched;
        // only read errors are reworded.
        return Parse(engine::ReadBoundedFile(file, kMaxSize), file.string());
    } catch (const engine::FileReadError& e) {
        throw SolutionPlanError(file.string() + ": the plan " + e.reason());
    }
}

std::filesystem::path SolutionPlan::PathFor(const std::filesystem::path& folder, const std::string& level) {
    return folder / (level + ".solution");
}

}  // namespace Tools::Autoplay
