/*
 * Declares the service that decides which hero the player controls. It learns of the first
 * selected hero through the registry's add event, so Initialize has to subscribe before that hero
 * is added. Afterwards SelectNext is the way to change the choice.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "game/Game/CameraLogic/CameraConfig.h"
#include "game/Game/CameraLogic/ICameraService.h"
#include "game/Game/Characters/LevelHeroes.h"
#include "game/GameInput/IInputService.h"

namespace Game::Characters {

// Owns the choice of the selected hero and passes it along the registry's cyclic order,
// gliding the camera over while the joystick is off.
class HeroSwitchService : public engine::di::IInitializable, public engine::di::ILateDisposable {
public:
    // The three services are held by reference and must outlive this object; LateDispose still
    // uses the heroes registry. The config is shared, so it stays alive with the service.
    DI_INJECT(HeroSwitchService(LevelHeroes& heroes, GameInput::IInputService& input,
                                CameraLogic::ICameraService& cameraService,
                                std::shared_ptr<CameraLogic::CameraConfig> cameraConfig))
        : _heroes(heroes),
          _input(input),
          _cameraService(cameraService),
          _cameraConfig(std::move(cameraConfig)) {}

    engine::Event<engine::OwnedBy<HeroSwitchService>, HeroRoot*> OnHeroSwitch;

    int HeroesCount() const { return _heroes.Count(); }
    HeroRoot* SelectedRoot() const { return _selectedRoot; }

    void Initialize() override;
    void LateDispose() override;
    void SelectNext();

private:
    void OnHeroAdded(HeroRoot* hero);
    void MoveCamera(HeroRoot& next, float duration);

    LevelHeroes& _heroes;
    GameInput::IInputService& _input;
    CameraLogic::ICameraService& _cameraService;
    std::shared_ptr<CameraLogic::CameraConfig> _cameraConfig;
    // Not owned; null until a selected hero is added, and SelectNext does nothing until then.
    HeroRoot* _selectedRoot = nullptr;
};
DI_REGISTER(HeroSwitchService, engine::di::IInitializable, engine::di::ILateDisposable);

}  // namespace Game::Characters
