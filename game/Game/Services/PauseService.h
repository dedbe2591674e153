#pragma once
#include "engine/core/Time.h"
#include "engine/di/Register.h"
#include "game/Game/Services/IPauseService.h"

namespace Game::Services {

// Pausing sets the time scale to 0: the level timer, physics and game-clock tweens stand
// still, while waits in real time go on.
class PauseService : public IPauseService {
public:
    // The game clock never stays stopped after the scene that paused it is gone.
    ~PauseService() override {
        if (_isPause) engine::Time::SetTimeScale(1);
    }

    bool IsPause() const override { return _isPause; }

    void Pause() override {
        if (_isPause) return;
        engine::Time::SetTimeScale(0);
        _isPause = true;
        Raise(OnChange, true);
    }

    void Run() override {
        if (!_isPause) return;
        engine::Time::SetTimeScale(1);
        _isPause = false;
        Raise(OnChange, false);
    }

private:
    bool _isPause = false;
};
DI_REGISTER(PauseService, IPauseService);

}  // namespace Game::Services
