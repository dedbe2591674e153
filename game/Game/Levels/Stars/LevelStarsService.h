#pragma once
#include <memory>
#include <utility>

#include "engine/di/Hooks.h"
#include "engine/di/Register.h"
#include "game/Game/Levels/Stars/ILevelStarsService.h"
#include "game/Game/Levels/Times/ILevelTimeService.h"

namespace Game::Levels::Stars {

// Turns the level timer's time into a star count every frame. Bound after the timer so
// that it reads the time of the same frame.
class LevelStarsService : public ILevelStarsService, public engine::di::ITickable {
public:
    DI_INJECT(LevelStarsService(Times::ILevelTimeService& levelTimeService))
        : _levelTimeService(levelTimeService) {}

    int Stars() const override { return _stars; }
    void SetConfig(std::shared_ptr<LevelStarsConfig> config) override { _config = std::move(config); }
    const std::shared_ptr<LevelStarsConfig>& GetConfig() const override { return _config; }

    void Tick() override {
        if (!_config) return;
        const int stars = _config->GetStars(LevelTime());
        if (stars == _stars) return;
        _stars = stars;
        Raise(OnStarsCountChange, _stars);
    }

private:
    float LevelTime() const { return _levelTimeService.CurrentTime(); }

    Times::ILevelTimeService& _levelTimeService;
    std::shared_ptr<LevelStarsConfig> _config;
    int _stars = 3;
};
DI_REGISTER(LevelStarsService, ILevelStarsService, engine::di::ITickable);

}  // namespace Game::Levels::Stars
