#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace UI::Components {

// A ring that fills clockwise round the full circle over a background part.
class RadialProgress : public engine::Component {
public:
    engine::Ref<engine::ui::Image> mainPart;
    engine::Ref<engine::ui::Image> fill;

    // At once, clamped to 0..1.
    void SetProgress(float progress);
    // Over duration seconds; a tween already running goes on as well.
    engine::Tween SetProgress(float progress, float duration);
    // Stops any running fill and empties the ring.
    void Reset();
    void Enable(bool state);

    void Awake() override;

private:
    engine::Tween _continuousProgress;
};

}  // namespace UI::Components
