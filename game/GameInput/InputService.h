#pragma once
#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "game/Game/Services/IPauseService.h"
#include "game/GameInput/IInputService.h"

namespace GameInput {

// Switches the joystick off while the game is paused and on again when it resumes (even
// if someone else had switched it off before the pause).
class InputService : public IInputService,
                     public engine::di::IInitializable,
                     public engine::di::ILateDisposable {
public:
    DI_INJECT(InputService(IJoystickController& joystick, Game::Services::IPauseService& pause))
        : _joystick(joystick), _pause(pause) {}

    IJoystickController& Joystick() const override { return _joystick; }
    void EnableJoystick(bool state) override { _joystick.Enable(state); }

    void Initialize() override { _pause.OnChange.Subscribe(this, &InputService::OnPauseChange); }
    void LateDispose() override { _pause.OnChange.Unsubscribe(this, &InputService::OnPauseChange); }

private:
    void OnPauseChange(bool paused) { EnableJoystick(!paused); }

    IJoystickController& _joystick;
    Game::Services::IPauseService& _pause;
};
DI_REGISTER(InputService, IInputService, engine::di::IInitializable, engine::di::ILateDisposable);

}  // namespace GameInput
