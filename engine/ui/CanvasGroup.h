#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Fades and gates a whole subtree: alpha multiplies into every graphic below; a group that
// is not interactable makes the buttons below ignore presses; one that does not block
// raycasts lets pointers through everything below it.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Starts afresh instead of combining with the groups above.
    bool ignoreParentGroups = false;

    // The tweens fade through these.
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

// Clips the graphics below it to its rectangle (its screen bounding box).
class RectMask2D final : public Component {};

}  // namespace engine::ui
