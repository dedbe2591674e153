/*
 * Fades the graphics under a button through one shared visibility value. The first call with a
 * button records them, inactive ones included, with their alphas; later calls reuse that record,
 * whichever button they pass.
 */
#include "game/UI/Game/Buttons/ButtonImageFade.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace UI::Game::Buttons {

void ButtonImageFade::Bind(engine::ui::Button& button) {
    if (_bound) return;
    _bound = true;
    for (engine::ui::Graphic* graphic :
         button.gameObject().GetComponentsInChildren<engine::ui::Graphic>(true))
        _parts.push_back({engine::Ref<engine::ui::Graphic>(graphic), graphic->color.a});
}

void ButtonImageFade::Apply(float visibility) {
    _visibility = visibility;
    // Works from the recorded alpha, not the current one, so repeated fades do not drift: 0.8 at
    // half visibility gives 0.4.
    for (const Part& part : _parts)
        if (engine::ui::Graphic* graphic = part.graphic.Get()) graphic->color.a = part.alpha * visibility;
}

void ButtonImageFade::Fade(engine::ui::Button* button, float alpha, float duration,
                           engine::GameObject& owner) {
    if (!button) return;
    Bind(*button);
    // The new fade starts from the visibility the killed one reached, so there is no jump.
    _tween.Kill();
    _tween =
        engine::Tweens::To([this] { return _visibility; }, [this](float v) { Apply(v); }, alpha, duration)
            .SetLink(owner);
}

void ButtonImageFade::SetAt(engine::ui::Button* button, float alpha) {
    if (!button) return;
    Bind(*button);
    _tween.Kill();
    Apply(alpha);
}

}  // namespace UI::Game::Buttons
