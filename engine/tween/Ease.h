#pragma once
#include <cstdint>

namespace engine {

// Easing curves: map the linear progress t in [0, 1] to the eased progress. The ends are
// exact (0 -> 0, 1 -> 1); Back and Elastic overshoot in between.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float EvaluateCurve(Ease ease, float t);

// The two eases most tweens use are inline; the rest go through the table of curves.
inline float Evaluate(Ease ease, float t) {
    if (ease == Ease::OutQuad) return t * (2 - t);
    if (ease == Ease::Linear) return t;
    return EvaluateCurve(ease, t);
}

}  // namespace engine
