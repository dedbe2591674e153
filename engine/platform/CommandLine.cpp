/*
 * Turns the argument list into a filled options struct or an error text, and holds the help text.
 * Parsing walks the arguments once, left to right, and looks each name up in one of two tables:
 * switches that stand alone, and options whose handler checks a value and stores it. The first bad
 * argument ends the walk; rules that involve several options run after it, so the order on the
 * command line doesn't matter to them. Nothing is printed or acted on here: help is just another
 * option set for the caller, and an error comes back as a string.
 */
#include "engine/platform/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace engine {
namespace {

// Accepts a string only if all of it is a decimal integer. from_chars stops at the first character
// it can't use, so "12x" parses 12 but leaves the pointer short of the end and fails. Empty input,
// a leading space or '+', and values beyond 64 bits fail too. After a failure `out` may already
// hold the parsed prefix, so callers pass a local.
bool ParseInt64(const std::string& s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// stod throws on empty, non-numeric or out-of-range text, hence the catch. It also accepts "inf"
// and "nan", which isfinite turns away, and it ignores trailing text, which the `used` comparison
// catches.
bool ParseDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Splits at the first lower-case 'x': "1280x720" gives "1280" and "720". A second 'x' lands in the
// height part and fails there. `w` and `h` are written only on success.
bool ParseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    int64_t a = 0, b = 0;
    if (!ParseInt64(s.substr(0, x), a) || !ParseInt64(s.substr(x + 1), b)) return false;
    // Checked while still 64-bit, so the casts below can't lose digits.
    if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// On an error the options read before it stay set in the result, so `error` has to be checked
// before `options` is used. An option given twice keeps its last value, except for the clock
// options.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult r;
    auto& o = r.options;
    using Flag = std::function<void()>;
    using Valued = std::function<std::string(const std::string&)>;  // returns an error or ""
    // The handlers in both tables write through `o`, a reference into the local result, so they
    // must not outlive this call.
    const std::map<std::string, Flag> flags = {
        {"--help", [&] { o.help = true; }},
        {"-h", [&] { o.help = true; }},
        {"--headless", [&] { o.headless = true; }},
        {"--validate", [&] { o.validate = true; }},
        {"--analytics-report", [&] { o.analyticsReport = true; }},
        {"--watch", [&] { o.watch = true; }},
        {"--autoplay", [&] { o.autoplay = true; }},
    };
    // Each handler validates before it stores, so a rejected value leaves its option untouched.
    const std::map<std::string, Valued> valued = {
        {"--data-dir",
         [&](const std::string& v) {
             o.dataDir = v;
             return std::string();
         }},
        {"--assets",
         [&](const std::string& v) {
             o.assetsDir = v;
             return std::string();
         }},
        {"--scene",
         [&](const std::string& v) {
             o.scene = v;
             return std::string();
         }},
        {"--plan",
         [&](const std::string& v) {
             o.plan = v;
             return std::string();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             o.screenshot = v;
             return std::string();
         }},
        {"--input",
         [&](const std::string& v) {
             o.inputScript = v;
             return std::string();
         }},
        {"--record",
         [&](const std::string& v) {
             o.recordScript = v;
             return std::string();
         }},
        {"--level",
         [&](const std::string& v) {
             o.level = v;
             return std::string();
         }},
        {"--language",
         [&](const std::string& v) {
             if (v != "en" && v != "es" && v != "de" && v != "pseudo")
                 return "--language takes en, es, de or pseudo, got '" + v + "'";
             o.language = v;
             return std::string();
         }},
        {"--frames",
         [&](const std::string& v) {
             int64_t n = 0;
             if (!ParseInt64(v, n) || n < 0)
                 return "--frames needs a whole number of frames, got '" + v + "'";
             o.frames = n;
             return std::string();
         }},
        {"--seconds",
         [&](const std::string& v) {
             double s = 0;
             // The sign test is enough because ParseDouble has already refused NaN, which would
             // pass it.
             if (!ParseDouble(v, s) || s < 0) return "--seconds needs a number of seconds, got '" + v + "'";
             o.seconds = s;
             return std::string();
         }},
        {"--fixed-dt",
         [&](const std::string& v) {
             const std::optional<double> rate = ParseFrameRate(v);
             if (!rate)
                 return fmt::format(
                     "--fixed-dt takes a frame rate in frames a second ({:g} to {:g}), got '{}'",
                     ClockSetting::kMinRate, ClockSetting::kMaxRate, v);
             o.clock = ClockSetting::Fixed(*rate);
             return std::string();
         }},
        {"--frame-jitter",
         [&](const std::string& v) {
             const std::optional<uint32_t> seed = ParseJitterSeed(v);
             if (!seed)
                 return "--frame-jitter needs a seed (a whole number from 0 to 4294967295), got '" + v + "'";
             o.clock = ClockSetting::Jitter(*seed);
             return std::string();
         }},
        {"--size",
         [&](const std::string& v) {
             int w = 0, h = 0;
             if (!ParseSize(v, w, h)) return "--size needs WIDTHxHEIGHT (16 to 16384 each), got '" + v + "'";
             o.width = w;
             o.height = h;
             return std::string();
         }},
    };
    bool clockGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // Kept optional so that "--scene=" (an empty value) differs from "--scene" (value in the
        // next argument).
        std::optional<std::string> inlineValue;
        // Only the first '=' splits: "--data-dir=a=b" gives the value "a=b".
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // A switch written with a value, such as "--headless=1", skips this branch, isn't found
        // among the valued options either, and ends as an unknown option.
        if (auto f = flags.find(arg); f != flags.end() && !inlineValue) {
            f->second();
            continue;
        }
        auto v = valued.find(arg);
        if (v == valued.end()) {
            r.error = "unknown option '" + args[i] + "'";
            return r;
        }
        // Both options store into the same clock setting, so without this check the later one
        // would silently replace the earlier.
        if (arg == "--fixed-dt" || arg == "--frame-jitter") {
            if (clockGiven) {
                r.error = "--fixed-dt and --frame-jitter each set the clock: give one of them, once";
                return r;
            }
            clockGiven = true;
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (arg == "--fixed-dt" && (i + 1 == args.size() || args[i + 1].rfind('-', 0) == 0)) {
            value = fmt::format("{:g}", ClockSetting::kDefaultRate);  // the rate is optional
        } else if (i + 1 < args.size()) {
            // Advances the loop index so the value isn't read again as an option. A leading '-'
            // doesn't matter here: "--frames -3" reaches the handler, which reports it.
            value = args[++i];
        } else {
            r.error = arg + " needs a value";
            return r;
        }
        if (std::string err = v->second(value); !err.empty()) {
            r.error = err;
            return r;
        }
    }
#if defined(__EMSCRIPTEN__)
    // The page's files are a packed copy in memory: nothing edits them while it runs.
    if (o.watch) r.error = "--watch is for the desktop build: the browser's level files never change";
#endif
    // These checks overwrite `error` rather than return, so if several fail the last message is
    // the one reported.
    if (o.watch && !o.level) r.error = "--watch needs --level NAME: it reloads that level";
    if (o.autoplay && (o.inputScript || o.watch))
        r.error = "--autoplay plays by itself: it takes neither --input nor --watch";
    return r;
}

// The program name goes into the first line only; the rest is fixed text. Options, defaults and
// ranges named in it don't follow the tables or constants above, so a change there needs the same
// change here.
std::string CommandLineUsage(const std::string& program) {
    return "Usage: " + program + R"( [options]
  --headless            run without a window or GL (tests, bots)
  --data-dir DIR        persistent data folder (saves, logs, analytics)
  --assets DIR          the assets folder (default: ./assets)
  --frames N            run N frames, then quit
  --seconds S           run S seconds (game seconds on a deterministic clock), then quit
  --size WxH            window or screen size in pixels (default 540x960)
  --fixed-dt [RATE]     deterministic clock: every frame advances 1/RATE s (default 60)
  --frame-jitter SEED   deterministic clock: seeded random frames of 1/144 s to 1/20 s
  --scene NAME          start in this scene (assets/scenes/, e.g. assets_demo)
  --level NAME          play this level of resources/levels/ at once; saves stay untouched
  --watch               with --level: reload the level when its files change on disk
  --autoplay            a bot plays the level from its solution plan (LEVEL.solution);
                        headless, it exits when the level is won (0) or the plan fails (1)
  --language CODE       speak en, es, de or pseudo (accented, 40 % longer texts for the
                        layout checks), whatever the saves and the system locale say
  --screenshot FILE     write the last rendered frame as PNG
  --plan NAME           with --screenshot FILE: draw level NAME seen from above (no window)
  --input FILE          replay a timed input script
  --record FILE         record this session's input as a script
  --validate            load every asset, report all errors, exit non-zero on any
  --analytics-report    summarise the analytics files in the data folder
  --help                show this text
)";
}

}  // namespace engine
