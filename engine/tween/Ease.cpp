/*
 * Computes eased progress from closed formulas, with no state kept between calls. EvaluateCurve
 * selects the formula; the bounce and elastic curves and several in-out curves go through the
 * helpers above it. An out curve is the in curve turned by half a turn, 1 - in(1 - t), and the
 * in-out curves join the two at t = 0.5.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // the usual 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1. Since n is d squared, the first reaches 1 at t = 1/d; the
// later ones bottom out at 0.75, 0.9375 and 0.984375, so the gap to 1 shrinks to a quarter each
// time.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    // The formula gives about 1.0005 at t = 1, so the ends are returned directly to stay exact.
    if (t <= 0 || t >= 1) return t;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

float InElastic(float t) {
    if (t <= 0 || t >= 1) return t;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}

// In-out built from an in curve: the first half is in, the second half its mirror.
template <class F>
float InOut(F in, float t) {
    // For the quartic, t = 0.25 gives 0.5^4 / 2 = 0.03125 and t = 0.75 gives 1 - 0.03125 =
    // 0.96875.
    return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f;
}

}  // namespace

float EvaluateCurve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            // Evaluate in the header has an inline copy of this formula; the two must stay equal.
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            float u = 1 - t;
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1 - t;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart:
            return InOut([](float x) { return x * x * x * x; }, t);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = 1 - t;
            return 1 - u * u * u * u * u;
        }
        case Ease::InOutQuint:
            return InOut([](float x) { return x * x * x * x * x; }, t);
        case Ease::InExpo:
            // The power is still 2^-10 at t = 0, hence the explicit ends.
            return t <= 0 ? 0 : (t >= 1 ? 1 : std::pow(2.0f, 10 * t - 10));
        case Ease::OutExpo:
            return t >= 1 ? 1 : (t <= 0 ? 0 : 1 - std::pow(2.0f, -10 * t));
        case Ease::InOutExpo:
            return InOut(
                [](float x) { return x <= 0 ? 0.0f : (x >= 1 ? 1.0f : std::pow(2.0f, 10 * x - 10)); }, t);
        case Ease::InCirc:
            // The clamp keeps a slightly negative value, as from t just above 1, from turning into
            // NaN.
            return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return InOut([](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); }, t);
        case Ease::InBack:
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::InOutBack:
            return InOut([](float x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); }, t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOut(InElastic, t);
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut([](float x) { return 1 - OutBounce(1 - x); }, t);
    }
    // Reached only by a value outside the enum, which then behaves as linear.
    return t;
}

}  // namespace engine
