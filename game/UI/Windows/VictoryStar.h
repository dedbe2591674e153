#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace UI::Windows {

// One star of the victory screen: a frame that bounces, a filling that fades in when the
// star is earned, and a caption.
class VictoryStar : public engine::Component {
public:
    static constexpr float kBounceScale = 1.2f;
    static constexpr float kBounceHalf = 0.5f;  // seconds up, and as many back

    engine::Ref<engine::ui::Image> outline;
    engine::Ref<engine::ui::Image> internalPart;
    engine::Ref<engine::ui::CanvasGroup> tooltipGroup;

    // Each returns its animation, for the caller to place in a sequence.
    engine::Tween Bounce();
    engine::Tween FadeInternalPart(float value, float duration);
    engine::Tween FadeTooltip(float value, float duration);

    void Start() override;
};

}  // namespace UI::Windows
