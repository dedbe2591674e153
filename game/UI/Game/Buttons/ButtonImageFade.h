#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace UI::Game::Buttons {

// Fades a HUD button's image in and out: the image on the button's object and the icon
// drawn on top of it, each up to the alpha it was made with. A new fade replaces a running
// one, so a quick show after a hide ends shown.
class ButtonImageFade {
public:
    // The fade belongs to owner's object (the component that asks) and ends with it.
    void Fade(engine::ui::Button* button, float alpha, float duration, engine::GameObject& owner);
    void SetAt(engine::ui::Button* button, float alpha);

private:
    struct Part {
        engine::Ref<engine::ui::Graphic> graphic;
        float alpha;  // as authored
    };
    void Bind(engine::ui::Button& button);
    void Apply(float visibility);

    std::vector<Part> _parts;
    bool _bound = false;
    float _visibility = 1;
    engine::Tween _tween;
};

}  // namespace UI::Game::Buttons
