#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UI/Game/HeroSwitch/HeroSwitchButtonViewPart.h"

namespace UI::Game::HeroSwitch {

// The switch button's face: fades in and out as a whole and swaps its parts' looks on
// every press.
class HeroSwitchButtonView : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::CanvasGroup> group;
    std::vector<engine::Ref<HeroSwitchButtonViewPart>> viewParts;
    float fadeDuration = 0.4f;  // seconds

    void Start() override;

    void Show();
    void ShowImmediately();
    void Hide();
    void HideImmediately();
    void ShowTutorial();
    void HideTutorial();

private:
    void OnClick() { RefreshParts(fadeDuration); }
    void RefreshParts(float duration);
    void Fade(float alpha);
    void SetInteractable(bool state);

    bool _shown = true;
};

}  // namespace UI::Game::HeroSwitch
