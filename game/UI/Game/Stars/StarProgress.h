#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/Game/Levels/Stars/ILevelStarsService.h"
#include "game/Game/Levels/Times/ILevelTimeService.h"

namespace UI::Game::Stars {

// The HUD's time bar: it fills with the elapsed time, each star border sitting at its
// configured fill amount.
class StarProgress : public engine::Component {
public:
    engine::Ref<engine::ui::Image> progress;
    float threeStarPercent = 0.33f;
    float twoStarPercent = 0.66f;
    float oneStarPercent = 1.0f;

    // Reads the level's star configuration once: the level is configured before the game
    // window is made.
    void Construct(::Game::Levels::Stars::ILevelStarsService& starsService,
                   ::Game::Levels::Times::ILevelTimeService& levelTime);
    void Update() override;

    // The bar's fill for a star count and an elapsed time.
    float FillFor(int stars, float time) const;

private:
    ::Game::Levels::Stars::ILevelStarsService* _starsService = nullptr;
    ::Game::Levels::Times::ILevelTimeService* _levelTimeService = nullptr;
    std::shared_ptr<::Game::Levels::Stars::LevelStarsConfig> _config;
};

}  // namespace UI::Game::Stars
