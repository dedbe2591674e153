#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/Game/HeroSwitch/HandTutorial.h"

namespace UI::Game::HeroSwitch {

// One panel of the switch button, swapping between a big coloured active look and a small
// inactive look with an arrow.
class HeroSwitchButtonViewPart : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> partRoot;
    engine::Ref<HandTutorial> tutorial;
    engine::Ref<engine::ui::Image> attentionMark;
    engine::Ref<engine::ui::Image> arrow;
    engine::Ref<engine::ui::Image> backgroundPanel;
    // Settable from the asset, then changed only by Activate and Deactivate.
    bool isActive = false;
    engine::Color activeColor{1, 1, 1, 1};
    engine::Color disableColor{0.5f, 0.5f, 0.5f, 1};
    float bigScale = 1;
    // A scale factor like bigScale: with the defaults, a panel 100 units wide is drawn 60 wide
    // when inactive.
    float smallScale = 0.6f;

    bool IsActive() const { return isActive; }

    engine::Sequence Activate(float duration);
    engine::Sequence Deactivate(float duration);
    void EnableTutorial(bool state);

    engine::Tween ScaleToBigState(float duration);
    engine::Tween ScaleToSmallState(float duration);
    engine::Tween SetActiveColor(float duration);
    engine::Tween SetDisableColor(float duration);
    engine::Tween FadeArrow(float alpha, float duration);
    engine::Tween FadeAttentionMark(float alpha, float duration);

private:
    // Shared by both directions. The arrow goes to arrowAlpha, 0 for active and 1 for inactive,
    // while the attention mark fades to 0 either way.
    engine::Sequence SwapLook(engine::Tween scale, engine::Tween color, float arrowAlpha, float duration);
    static engine::Tween Fade(engine::ui::Image& image, float alpha, float duration);
    static engine::Tween Colorize(engine::ui::Image& image, const engine::Color& color, float duration);
};

}  // namespace UI::Game::HeroSwitch
