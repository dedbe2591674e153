#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace UI::Components {

// Keeps a button breathing (shrink, swell, settle) for as long as it exists, to draw the
// thumb to it.
class BounceButton : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> rect;
    float maxSize = 1.1f;
    float minSize = 0.9f;
    float targetSize = 1;
    float time = 0.5f;  // seconds for one shrink-swell-settle round

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Sequence _bounceAnimation;
};

}  // namespace UI::Components
