#pragma once
#include "engine/testing/HeadlessWorld.h"
#include "engine/tween/Tweens.h"

namespace engine::testing {

// A linear float tween on a plain variable: the smallest target that shows timing.
inline Tween FloatTween(float& value, float end, float duration) {
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
}

// Frames of a quarter second: sums of them are exact in float, so times land on the dot.
inline constexpr double kQuarter = 0.25;

}  // namespace engine::testing
