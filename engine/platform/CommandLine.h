#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FrameClock.h"

namespace engine {

// Options of the lanternfall executable.
struct CommandLineOptions {
    bool help = false;
    bool headless = false;
    ClockSetting clock;  // --fixed-dt [RATE], --frame-jitter SEED; the real clock without them
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::optional<int> width, height;
    std::optional<std::string> scene;
    std::optional<std::string> screenshot;
    std::optional<std::string> inputScript;
    std::optional<std::string> recordScript;
    std::optional<std::string> level;  // a level of resources/levels/ to start in
    bool watch = false;                // reload that level when its files change
    bool autoplay = false;             // a bot plays the level from its solution plan
    bool validate = false;
    bool analyticsReport = false;
    std::optional<std::string> plan;      // a level to draw from above into --screenshot
    std::optional<std::string> language;  // en, es, de or pseudo, whatever the saves and locale say
};

struct CommandLineResult {
    CommandLineOptions options;
    std::string error;  // empty when parsing succeeded
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineUsage(const std::string& program);

}  // namespace engine
