#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace engine {

// Which clock drives the frame loop: the real one, a steady rate, or seeded random frame
// times between 1/20 s and 1/144 s (a loaded phone, a browser that stalls). The last two
// advance the same way on every run, so a session on them replays exactly.
struct ClockSetting {
    enum class Kind { Real, Fixed, Jitter };
    static constexpr double kDefaultRate = 60;
    static constexpr double kMinRate = 3;  // slower frames would be clamped (Time::kMaxDeltaTime)
    static constexpr double kMaxRate = 1000;
    static constexpr double kShortestJitterFrame = 1.0 / 144;
    static constexpr double kLongestJitterFrame = 1.0 / 20;

    Kind kind = Kind::Real;
    double rate = kDefaultRate;  // frames a second, for Fixed
    uint32_t seed = 0;           // for Jitter

    static ClockSetting Fixed(double rate = kDefaultRate) { return {Kind::Fixed, rate, 0}; }
    static ClockSetting Jitter(uint32_t seed) { return {Kind::Jitter, kDefaultRate, seed}; }
    bool deterministic() const { return kind != Kind::Real; }
    bool operator==(const ClockSetting& other) const;

    // "a steady 60 frames a second", "frame jitter with seed 7", "the real clock".
    std::string Describe() const;
    // The words after "clock" in an input script: "60", "jitter 7", "real".
    std::string ScriptWords() const;
};

// A frame rate as given on a command line or in a script: a number from kMinRate to
// kMaxRate; nullopt otherwise.
std::optional<double> ParseFrameRate(std::string_view text);
// A jitter seed: a whole number from 0 to 4294967295; nullopt otherwise.
std::optional<uint32_t> ParseJitterSeed(std::string_view text);

class FrameClock {
public:
    explicit FrameClock(ClockSetting setting = {});

    const ClockSetting& setting() const { return _setting; }
    // The length of the next frame: realSeconds (what the real clock measured since the
    // last frame) on the real clock, else the steady or the next random frame time.
    double Next(double realSeconds);

private:
    ClockSetting _setting;
    std::mt19937 _jitter;
};

}  // namespace engine
