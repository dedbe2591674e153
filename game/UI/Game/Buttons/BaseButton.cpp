/*
 * Passes a button's clicks to the subclass's Onclick and ties visibility to interactability.
 * Clicks are switched on or off at once, before the fade runs, so a button fading out no longer
 * responds.
 */
#include "game/UI/Game/Buttons/BaseButton.h"

#include "engine/core/GameObject.h"

namespace UI::Game::Buttons {

void BaseButton::Start() {
    if (!button) return;
    button->onClick.Subscribe(this, &BaseButton::Clicked);
    // Remembered so that OnDestroy unsubscribes from this button even if the field has changed
    // since.
    _listened = button;
}

void BaseButton::OnDestroy() {
    if (auto* b = _listened.Get()) b->onClick.Unsubscribe(this, &BaseButton::Clicked);
}

void BaseButton::Show() {
    SetIsInteractable(true);
    _fade.Fade(button.Get(), 1, fadeDuration, gameObject());
}

void BaseButton::Hide() {
    SetIsInteractable(false);
    _fade.Fade(button.Get(), 0, fadeDuration, gameObject());
}

void BaseButton::ShowImmediately() {
    SetIsInteractable(true);
    _fade.SetAt(button.Get(), 1);
}

void BaseButton::HideImmediately() {
    SetIsInteractable(false);
    _fade.SetAt(button.Get(), 0);
}

}  // namespace UI::Game::Buttons
