#pragma once
#include "engine/core/Math.h"
#include "game/Game/CameraLogic/ICameraService.h"
#include "game/Game/Characters/Movement/BaseMove.h"
#include "game/GameInput/IJoystickController.h"
#include "game/Infrastructure/LateInjection/ILateInjectable.h"

namespace Game::Characters::Movement {

// The selected hero walks straight along the joystick and turns where it walks.
class HeroManualMove : public BaseMove, public Infrastructure::LateInjection::ILateInjectable {
public:
    float minJoystickOffset = 0.1f;  // deflection that must be exceeded to walk

    void Construct(GameInput::IJoystickController& joystick, CameraLogic::ICameraService& cameraService) {
        _joystick = &joystick;
        _cameraService = &cameraService;
    }
    engine::GameObject& InjectReference() override { return gameObject(); }

    bool NeedMove() const override;
    float Speed() const override;
    void Enable(bool state) override { SetEnabled(state); }

    void Awake() override { Enable(false); }

protected:
    void Move() override;
    void Rotate() override;
    void EndMove() override;

private:
    // World units per second on the ground plane.
    engine::Vector3 MoveDirection() const;

    GameInput::IJoystickController* _joystick = nullptr;
    CameraLogic::ICameraService* _cameraService = nullptr;
};

}  // namespace Game::Characters::Movement
