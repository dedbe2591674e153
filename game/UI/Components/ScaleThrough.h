#pragma once
// A widget's scale tweened through three sizes, one step each: the bounce and the click of
// the small animated widgets.
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace UI::Components {

inline engine::Sequence ScaleThrough(engine::Transform& t, float first, float second, float last,
                                     float step) {
    return engine::Tweens::Sequence()
        .Append(engine::DOScale(t, first, step))
        .Append(engine::DOScale(t, second, step))
        .Append(engine::DOScale(t, last, step));
}

}  // namespace UI::Components
