#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine::ui {

// Where text sits in its rectangle, and where a layout group puts its children.
enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Horizontal (x) and vertical (y) fractions: 0 left/bottom, 0.5 centre, 1 right/top.
inline Vector2 AnchorFractions(TextAnchor a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine::ui
