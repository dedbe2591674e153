/*
 * Declares the scene's entry object, which reacts to the container's initialize and dispose hooks
 * and to one signal. It holds no state beyond its three references.
 */
#pragma once
#include "engine/async/Task.h"
#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "engine/di/SignalBus.h"
#include "game/Game/Levels/LevelController.h"
#include "packages/windows/Runtime/Windows/IWindowService.h"

namespace Game::Bootstrap {

// Starts the game scene: the level controller, then the game window; and the level
// itself on the first drag.
class GameSceneBootstrap : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    DI_INJECT(GameSceneBootstrap(engine::di::SignalBus& signalBus,
                                 com::velmoor::windows::Runtime::Windows::IWindowService& windowsService,
                                 Levels::LevelController& levelController))
        : _signalBus(signalBus), _windowsService(windowsService), _levelController(levelController) {}

    void Initialize() override;
    void Dispose() override;

private:
    // A coroutine that uses _windowsService through this object, so the object has to live until
    // the body has run that far.
    engine::Task<> ShowGameWindow();
    void StartGameSignalListener();

    // None of the three is owned. Even so, this class calls the level controller's Initialize and
    // Dispose itself, so a second caller would run them twice.
    engine::di::SignalBus& _signalBus;
    com::velmoor::windows::Runtime::Windows::IWindowService& _windowsService;
    Levels::LevelController& _levelController;
};
DI_REGISTER(GameSceneBootstrap, engine::di::IInitializable, engine::di::IDisposable);

}  // namespace Game::Bootstrap
