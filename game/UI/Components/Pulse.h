#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace UI::Components {

// A gentle, endless swell of this element while it is enabled, to draw the eye to a hint
// without hurrying the player. It starts and ends at the element's own scale.
class Pulse : public engine::Component {
public:
    float scale = 1.06f;  // largest size, as a factor of the rest size
    float period = 1.4f;  // seconds of one swell and settle

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween _pulse;
    engine::Vector3 _rest{1};
};

}  // namespace UI::Components
