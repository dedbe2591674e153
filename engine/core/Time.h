#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

// The frame clock. The engine writes it at the start of every frame (and per fixed step);
// game code reads it.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double time = 0;
    double fixedTime = 0;
    double unscaledTime = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

// A share of the way applied once a frame (a lerp, an easing, a blend), written for frames
// of 1/60 s, turned into the share that follows the same curve in time over a frame of dt
// seconds: 1 - (1 - factor)^(dt * 60). A frame of 1/60 s gets the factor itself, bit for
// bit (the formula would round it), so sessions played at 60 replay exactly; a factor of 1
// or more does not describe a curve and stays as it is.
inline float FactorForFrame(float factorPer60th, float dt) {
    const float frames = dt * 60.0f;
    if (frames == 1.0f || factorPer60th >= 1.0f) return factorPer60th;
    if (frames <= 0.0f) return 0.0f;
    return static_cast<float>(
        1.0 - std::pow(1.0 - static_cast<double>(factorPer60th), static_cast<double>(frames)));
}

class Time {
public:
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    // Scaled, clamped frame delta; fixedDeltaTime while inside a fixed step.
    static float deltaTime() { return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static float timeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale < 0 ? 0 : scale; }
    // Scaled seconds since start (the fixed-step clock while inside a fixed step).
    static double time() { return s.inFixedStep ? s.fixedTime : s.time; }
    static double fixedTime() { return s.fixedTime; }
    static double unscaledTime() { return s.unscaledTime; }
    static int64_t frameCount() { return s.frameCount; }
    static bool inFixedTimeStep() { return s.inFixedStep; }
    // FactorForFrame at this frame's deltaTime: what a per-frame factor written for 60
    // frames a second covers in this frame.
    static float FrameFactor(float factorPer60th) { return FactorForFrame(factorPer60th, deltaTime()); }

    using State = TimeState;
    // Engine-side access.
    static State& Mutable() { return s; }
    static void Reset() { s = State{}; }

private:
    static inline State s{};
};

}  // namespace engine
