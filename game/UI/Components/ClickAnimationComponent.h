#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace UI::Components {

// A short squash-and-stretch on every click; a new click restarts it from wherever the
// previous one left the scale.
class ClickAnimationComponent : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    static constexpr float kStepDuration = 0.1f;  // seconds per scaling

    engine::Ref<engine::ui::RectTransform> rect;

    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void OnDestroy() override;

private:
    float _maxSize = 1.1f;
    float _minSize = 0.9f;
    float _targetSize = 1;
    engine::Sequence _clickAnimation;
};

}  // namespace UI::Components
