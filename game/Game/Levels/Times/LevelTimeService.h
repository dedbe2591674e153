/*
 * Keeps the elapsed time as one running total, which Tick raises while counting is on and callers
 * may shift at any moment, running or not. Counting is off at first, so the total moves by itself
 * only after Run(true).
 */
#pragma once
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "game/Game/Levels/Times/ILevelTimeService.h"

namespace Game::Levels::Times {

// Counts scaled time, so a pause (time scale 0) stops it.
class LevelTimeService : public ILevelTimeService, public engine::di::ITickable {
public:
    float CurrentTime() const override { return _time; }
    bool IsRunning() const override { return _isRunning; }
    void AddTime(float time) override { _time += time; }
    // Taking 10 s off at 4 s gives 0, not -6.
    void RemoveTime(float time) override { _time = std::max(0.0f, _time - time); }
    void Run(bool state) override { _isRunning = state; }

    void Tick() override {
        if (_isRunning) _time += engine::Time::deltaTime();
    }

private:
    float _time = 0;
    bool _isRunning = false;
};
DI_REGISTER(LevelTimeService, ILevelTimeService, engine::di::ITickable);

}  // namespace Game::Levels::Times
