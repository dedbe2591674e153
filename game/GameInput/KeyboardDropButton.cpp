/*
 * Checks one configurable key every Update and fires the drop button's signal on the bus, so
 * listeners need not know where the request came from.
 */
#include "game/GameInput/KeyboardDropButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/di/Register.h"
#include "engine/input/InputSystem.h"
#include "game/Infrastructure/Signals/Signals.h"

namespace GameInput {

DI_REGISTER(KeyboardDropButton);

void KeyboardDropButton::Update() {
    // The bus is null until Construct has run, and key presses before that are ignored.
    if (!_signalBus || !engine::input::InputSystem::Get().GetKeyDown(key)) return;
    _signalBus->Fire<Infrastructure::Signals::DropButtonClickSignal>();
}

namespace {
const engine::ComponentRegistration<KeyboardDropButton> kKeyboardDrop("KeyboardDropButton", [](auto& type) {
    type.Field("key", &KeyboardDropButton::key);
});
}  // namespace

}  // namespace GameInput
