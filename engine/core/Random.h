#pragma once
#include <cstdint>
#include <random>

namespace engine {

// A seeded generator. Random::Global() is the engine-wide one (seeded at start-up,
// re-seedable for replays); game code that needs its own sequence makes an instance.
class Random {
public:
    explicit Random(uint32_t seed = 0) : _gen(seed) {}
    void Seed(uint32_t seed) { _gen.seed(seed); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int32_t>(minInclusive, maxExclusive - 1)(_gen);
    }
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(_gen);
    }
    float Value() { return Range(0.0f, 1.0f); }
    double NextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(_gen); }

    static constexpr uint32_t kGlobalSeed = 12345;
    static Random& Global() {
        static Random global(kGlobalSeed);
        return global;
    }

private:
    std::mt19937 _gen;
};

}  // namespace engine
