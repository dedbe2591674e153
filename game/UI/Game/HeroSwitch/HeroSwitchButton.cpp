/*
 * Connects the hero switch button to the level. Start hides the view and subscribes to hero count
 * changes, game signals, clicks and hero switches. A count change or the game start goes through
 * RefreshState, which recolours the parts and may show the view; a hero switch only recolours. A
 * click goes the other way, to the switch service. The asset registrations of the button, its
 * view, the view's parts and the tutorial hand follow at the end.
 */
#include "game/UI/Game/HeroSwitch/HeroSwitchButton.h"

#include <optional>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Register.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game/Characters/HeroRoot.h"
#include "game/Infrastructure/Signals/Signals.h"

namespace UI::Game::HeroSwitch {

using namespace Infrastructure::Signals;

namespace {

// A hero's colour is the colour of its shirt; heroes without one keep the part's own colour.
std::optional<engine::Color> HeroColor(const ::Game::Characters::HeroRoot* hero) {
    if (!hero) return std::nullopt;
    // The colour depends on this object path. If either object is renamed, Find no longer reaches
    // the torso and the part keeps its own colour without an error.
    const engine::Transform* torso = hero->transform().Find("Body/Torso");
    const auto* renderer = torso ? torso->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return std::nullopt;
    return renderer->materialColor();
}

}  // namespace

void HeroSwitchButton::Start() {
    // Hidden before any subscription, so a handler that shows the view cannot be undone by this
    // line.
    if (view) view->HideImmediately();
    if (_heroes) _heroes->OnCountChange.Subscribe(this, &HeroSwitchButton::OnCountChange);
    if (_signalBus) {
        _signalBus->Subscribe<StartGameSignal>(this, &HeroSwitchButton::OnStartGame);
        _signalBus->Subscribe<SwitchHeroTutorialSignal>(this, &HeroSwitchButton::OnSwitchHeroTutorial);
    }
    if (button) button->onClick.Subscribe(this, &HeroSwitchButton::OnClick);
    if (_switchService) _switchService->OnHeroSwitch.Subscribe(this, &HeroSwitchButton::OnHeroSwitch);
}

void HeroSwitchButton::OnDestroy() {
    if (_switchService) _switchService->OnHeroSwitch.Unsubscribe(this, &HeroSwitchButton::OnHeroSwitch);
}

void HeroSwitchButton::OnStartGame() {
    _gameStarted = true;
    // Asks for the count now, as heroes may have been counted before the start, when RefreshState
    // could not show the view. Without a service the count is 0 and the view stays hidden.
    RefreshState(_switchService ? _switchService->HeroesCount() : 0);
}

void HeroSwitchButton::OnSwitchHeroTutorial() {
    if (view) view->ShowTutorial();
}

void HeroSwitchButton::OnClick() {
    if (view) view->HideTutorial();
    if (_switchService) _switchService->SelectNext();
}

void HeroSwitchButton::RefreshState(int count) {
    Recolor(true);
    // Both conditions are needed, and they may come true in either order: two heroes before the
    // start show the view at the start, while a second hero arriving later shows it then. A count
    // falling back to 1 does not hide it.
    if (count > 1 && _gameStarted && view) view->Show();
}

void HeroSwitchButton::Recolor(bool paintActiveNow) {
    // Needs the view and both services; until all are set, the parts keep their colours.
    if (!view || !_switchService || !_heroes) return;
    ::Game::Characters::HeroRoot* next = _heroes->GetNext(_switchService->SelectedRoot());
    ::Game::Characters::HeroRoot* afterNext = next ? _heroes->GetNext(next) : nullptr;
    for (const auto& part : view->viewParts) {
        if (!part) continue;
        // The active part takes the hero after the selected one, every other part the hero after
        // that. A missing hero or shirt gives no colour, and the part is skipped.
        const std::optional<engine::Color> color = HeroColor(part->IsActive() ? next : afterNext);
        if (!color) continue;
        part->activeColor = *color;
        // activeColor is stored for either look, but the panel is painted only for the active part
        // and only on request. After a hero switch the flag is false, so just the stored colours
        // change.
        if (paintActiveNow && part->IsActive() && part->backgroundPanel)
            part->backgroundPanel->color = *color;
    }
}

DI_REGISTER(HeroSwitchButton);

namespace {

using engine::Propose;

const engine::ComponentRegistration<HeroSwitchButton> kButton("HeroSwitchButton", [](auto& type) {
    type.Reference("button", &HeroSwitchButton::button, Propose::SelfOrDescendants);
    type.Reference("view", &HeroSwitchButton::view, Propose::SelfOrDescendants);
});

const engine::ComponentRegistration<HeroSwitchButtonView> kView("HeroSwitchButtonView", [](auto& type) {
    type.Reference("button", &HeroSwitchButtonView::button, Propose::SelfOrDescendants);
    type.Reference("group", &HeroSwitchButtonView::group, Propose::SelfOrDescendants);
    // viewParts is a vector, so this one entry covers a list of references.
    type.Reference("viewParts", &HeroSwitchButtonView::viewParts, Propose::SelfOrDescendants);
    type.Field("fadeDuration", &HeroSwitchButtonView::fadeDuration);
});

const engine::ComponentRegistration<HeroSwitchButtonViewPart> kPart(
    "HeroSwitchButtonViewPart", [](auto& type) {
        // The part's own object is proposed as its root, whereas attentionMark, arrow and
        // backgroundPanel have no proposal. Recolor skips painting when backgroundPanel is empty.
        type.Reference("partRoot", &HeroSwitchButtonViewPart::partRoot, Propose::SameObject);
        type.Reference("tutorial", &HeroSwitchButtonViewPart::tutorial, Propose::SelfOrDescendants);
        type.Reference("attentionMark", &HeroSwitchButtonViewPart::attentionMark, Propose::None);
        type.Reference("arrow", &HeroSwitchButtonViewPart::arrow, Propose::None);
        type.Reference("backgroundPanel", &HeroSwitchButtonViewPart::backgroundPanel, Propose::None);
        type.Field("isActive", &HeroSwitchButtonViewPart::isActive);
        type.Field("activeColor", &HeroSwitchButtonViewPart::activeColor);
        type.Field("disableColor", &HeroSwitchButtonViewPart::disableColor);
        type.Field("bigScale", &HeroSwitchButtonViewPart::bigScale);
        type.Field("smallScale", &HeroSwitchButtonViewPart::smallScale);
    });

const engine::ComponentRegistration<HandTutorial> kHand("HandTutorial", [](auto& type) {
    type.Reference("view", &HandTutorial::view, Propose::None);
});

}  // namespace

}  // namespace UI::Game::HeroSwitch
