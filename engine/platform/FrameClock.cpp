/*
 * Turns a clock setting into the length of each frame and converts settings to and from text.
 * ParseFrameRate and ParseJitterSeed check text and give the values a ClockSetting holds;
 * FrameClock copies the setting and seeds its generator from it once. After that only the calls to
 * Next advance the jitter sequence.
 */
#include "engine/platform/FrameClock.h"

#include "engine/core/CharConv.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace engine {

// Compares only the field the kind uses: two Fixed clocks at 60 are equal whatever their seeds.
bool ClockSetting::operator==(const ClockSetting& other) const {
    if (kind != other.kind) return false;
    if (kind == Kind::Fixed) return rate == other.rate;
    if (kind == Kind::Jitter) return seed == other.seed;
    return true;
}

std::string ClockSetting::Describe() const {
    switch (kind) {
        case Kind::Fixed:
            return fmt::format("a steady {} frames a second", rate);
        case Kind::Jitter:
            return fmt::format("frame jitter with seed {}", seed);
        case Kind::Real:
            break;
    }
    return "the real clock";
}

std::string ClockSetting::ScriptWords() const {
    switch (kind) {
        case Kind::Fixed:
            return fmt::format("{}", rate);  // the shortest text that reads back as the same rate
        case Kind::Jitter:
            return fmt::format("jitter {}", seed);
        case Kind::Real:
            break;
    }
    return "real";
}

std::optional<double> ParseFrameRate(std::string_view text) {
    double rate = 0;
    auto [end, ec] = FromChars(text.data(), text.data() + text.size(), rate);
    // The whole text must be used, so "60fps" fails. NaN has to be caught here, as both range
    // comparisons below are false for it.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(rate)) return std::nullopt;
    if (rate < ClockSetting::kMinRate || rate > ClockSetting::kMaxRate) return std::nullopt;
    return rate;
}

std::optional<uint32_t> ParseJitterSeed(std::string_view text) {
    uint32_t seed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // An unsigned from_chars takes no minus sign and reports overflow through ec, so "-1" and
    // "4294967296" both give nullopt.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return seed;
}

FrameClock::FrameClock(ClockSetting setting) : _setting(setting), _jitter(setting.seed) {}

// Each call in Jitter draws one number, so a replay matches only if it is called exactly once per
// frame.
double FrameClock::Next(double realSeconds) {
    switch (_setting.kind) {
        case ClockSetting::Kind::Fixed:
            return 1.0 / _setting.rate;
        case ClockSetting::Kind::Jitter: {
            // The generator's raw numbers are the same on every platform (a standard
            // distribution's are not), so a seed means the same frames everywhere.
            const double unit = static_cast<double>(_jitter()) / 4294967296.0;  // [0, 1)
            // A unit of 0.5 gives 0.00694 + 0.5 * 0.04306, about 0.0285 s.
            return ClockSetting::kShortestJitterFrame +
                   unit * (ClockSetting::kLongestJitterFrame - ClockSetting::kShortestJitterFrame);
        }
        case ClockSetting::Kind::Real:
            break;
    }
    return realSeconds;
}

}  // namespace engine
