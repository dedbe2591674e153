#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/UI/Game/Buttons/ButtonImageFade.h"

namespace UI::Game::Buttons {

// A HUD button that fades in and out; the subclass says what a click does.
class BaseButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    float fadeDuration = 0.4f;  // seconds

    bool IsInteractable() const { return button && button->interactable; }
    void SetIsInteractable(bool value) {
        if (button) button->SetInteractable(value);
    }

    void Start() override;
    void OnDestroy() override;

    virtual void Show();
    virtual void Hide();
    virtual void ShowImmediately();
    virtual void HideImmediately();

protected:
    virtual void Onclick() = 0;

private:
    void Clicked() { Onclick(); }

    ButtonImageFade _fade;
    engine::Ref<engine::ui::Button> _listened;  // the button Start subscribed to
};

}  // namespace UI::Game::Buttons
