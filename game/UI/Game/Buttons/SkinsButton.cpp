/*
 * Shows the button from Start on, hides it on StartGameSignal, and opens the skin window on a
 * click through a detached coroutine. It also registers the class for injection and for assets.
 */
#include "game/UI/Game/Buttons/SkinsButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "game/UI/Windows/SkinWindow.h"

namespace UI::Game::Buttons {

using Infrastructure::Signals::StartGameSignal;

void SkinsButton::Start() {
    BaseButton::Start();
    ShowImmediately();
    if (_signalBus) {
        _signalBus->Subscribe<StartGameSignal>(this, &SkinsButton::OnStartGame);
        _subscribed = true;
    }
}

void SkinsButton::OnDestroy() {
    // _subscribed is set only where _signalBus was not null, so this needs no second check and
    // also holds if Start never ran.
    if (_subscribed) _signalBus->Unsubscribe<StartGameSignal>(this, &SkinsButton::OnStartGame);
    BaseButton::OnDestroy();
}

void SkinsButton::Onclick() {
    ShowSkins().Forget();
}

engine::Task<> SkinsButton::ShowSkins() {
    if (_windowService) co_await _windowService->Show<UI::Windows::SkinWindow>();
}

DI_REGISTER(SkinsButton);

namespace {
const engine::ComponentRegistration<SkinsButton> kSkinsButton("SkinsButton", [](auto& type) {
    type.template Inherits<BaseButton>();
});
}  // namespace

}  // namespace UI::Game::Buttons
