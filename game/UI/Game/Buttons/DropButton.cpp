/*
 * Keeps the button in step with what the selected hero holds: a completed capture fades it in,
 * while a lost capture, a deselection or the drop signal fades it out. Start subscribes to the
 * hero events, the signal and the button's click, and OnDestroy undoes those subscriptions. A
 * press only fires the signal; the component hears that same signal back through the bus and hides
 * itself.
 */
#include "game/UI/Game/Buttons/DropButton.h"

#include "engine/core/GameObject.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Game/Characters/HeroSelector.h"
#include "game/Game/Characters/ObjectCapture.h"
#include "game/Infrastructure/Signals/Signals.h"

namespace UI::Game::Buttons {

using Infrastructure::Signals::DropButtonClickSignal;

void DropButton::Start() {
    if (_signalBus && _heroEvents) {
        _signalBus->Subscribe<DropButtonClickSignal>(this, &DropButton::Hide);
        _heroEvents->OnCompleteCaptureObject.Subscribe(this, &DropButton::OnCompleteCapture);
        _heroEvents->OnLostCaptureObject.Subscribe(this, &DropButton::OnLostCapture);
        _heroEvents->OnHeroSelectionChange.Subscribe(this, &DropButton::OnSelectionChange);
        _subscribed = true;
    }
    if (button) {
        button->onClick.Subscribe(this, &DropButton::OnClick);
        // Remembered apart from button, so OnDestroy unsubscribes from the object that was
        // subscribed to even if button has been pointed elsewhere since.
        _listened = button;
    }
    HideImmediately();
}

void DropButton::OnDestroy() {
    if (_subscribed) {
        _signalBus->Unsubscribe<DropButtonClickSignal>(this, &DropButton::Hide);
        _heroEvents->OnCompleteCaptureObject.Unsubscribe(this, &DropButton::OnCompleteCapture);
        _heroEvents->OnLostCaptureObject.Unsubscribe(this, &DropButton::OnLostCapture);
        _heroEvents->OnHeroSelectionChange.Unsubscribe(this, &DropButton::OnSelectionChange);
    }
    if (auto* b = _listened.Get()) b->onClick.Unsubscribe(this, &DropButton::OnClick);
}

void DropButton::Show() {
    if (button) button->SetInteractable(true);
    _fade.Fade(button.Get(), 1, fadeDuration, gameObject());
}

void DropButton::Hide() {
    // Presses stop at once, though the image is still visible for the length of the fade.
    if (button) button->SetInteractable(false);
    _fade.Fade(button.Get(), 0, fadeDuration, gameObject());
}

void DropButton::HideImmediately() {
    if (button) button->SetInteractable(false);
    _fade.SetAt(button.Get(), 0);
}

bool DropButton::IsSelected(HeroRoot* hero) {
    return hero && hero->Selector() && hero->Selector()->Selected();
}

void DropButton::OnCompleteCapture(HeroRoot* hero, BaseHold*) {
    // A capture by an unselected hero changes nothing here; OnSelectionChange looks at it once
    // that hero is selected.
    if (IsSelected(hero)) Show();
}

void DropButton::OnLostCapture(HeroRoot* hero, BaseHold*) {
    if (IsSelected(hero)) Hide();
}

void DropButton::OnSelectionChange(HeroRoot* hero, bool selected) {
    // Catches up with a capture completed while this hero was not selected. A deselection, a null
    // hero or empty hands all end in Hide.
    if (selected && hero && hero->Capture() && hero->Capture()->HasCapturedObject())
        Show();
    else
        Hide();
}

void DropButton::OnClick() {
    _signalBus->Fire<DropButtonClickSignal>();
}

}  // namespace UI::Game::Buttons
