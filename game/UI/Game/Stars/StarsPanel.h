#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Game/Levels/Stars/ILevelStarsService.h"
#include "game/UI/Game/Stars/ProgressBarStar.h"

namespace UI::Game::Stars {

// The HUD's star row: star i shows while the count is at least i + 1. Nothing changes
// before the first change of the count, so the row starts as placed.
class StarsPanel : public engine::Component {
public:
    std::vector<engine::Ref<ProgressBarStar>> _stars;

    void Construct(::Game::Levels::Stars::ILevelStarsService& starsService) { _starsService = &starsService; }
    void Start() override;
    void OnDestroy() override;

private:
    void OnStarsCountChange(int count);

    ::Game::Levels::Stars::ILevelStarsService* _starsService = nullptr;
    bool _subscribed = false;
};

}  // namespace UI::Game::Stars
