#pragma once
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

    using State = TimeState;
    // Engine-side access.
    static State& Mutable() { return s; }
    static void Reset() { s = State{}; }

private:
    static inline State s{};
};

}  // namespace engine
