/*
 * Swells the element back and forth while enabled, remembering the scale it had on enabling so
 * that disabling can put it back.
 */
#include "game/UI/Components/Pulse.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace UI::Components {

void Pulse::OnEnable() {
    _rest = transform().localScale();
    // Yoyo plays the tween back again, so each way takes half the period: 1.4 s is 0.7 s up and
    // 0.7 s down.
    _pulse = engine::DOScale(transform(), _rest * scale, period / 2)
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetLink(gameObject());
}

void Pulse::OnDisable() {
    if (!_pulse.IsActive()) return;
    _pulse.Kill(false);
    transform().SetLocalScale(_rest);  // wherever the swell was, the hint rests again
}

namespace {
const engine::ComponentRegistration<Pulse> kPulse("Pulse", [](auto& type) {
    type.Field("scale", &Pulse::scale);
    type.Field("period", &Pulse::period);
});
}  // namespace

}  // namespace UI::Components
