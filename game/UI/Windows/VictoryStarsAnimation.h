#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/Game/Levels/Stars/ILevelStarsService.h"
#include "game/Infrastructure/Sound/ISoundService.h"
#include "game/UI/Windows/VictoryStar.h"

namespace UI::Windows {

// Plays the victory stars one after the other: each bounces, the earned ones fill, and the
// last earned one shows its caption. Each earned star pops as its step starts.
class VictoryStarsAnimation : public engine::Component {
public:
    std::vector<engine::Ref<VictoryStar>> stars;
    float stepBetweenStarAnimation = 0.5f;      // seconds
    float starInternalPartFadeDuration = 0.5f;  // seconds
    float tooltipFadeDuration = 0.5f;           // seconds

    void Construct(::Game::Levels::Stars::ILevelStarsService& starsService,
                   ::Infrastructure::Sound::ISoundService* soundService) {
        _starsService = &starsService;
        _soundService = soundService;
    }

    // Reads the earned star count now and plays the whole row.
    void StartAnimation();

private:
    engine::Tween StarAnimation(VictoryStar& star, int index, int earned);

    ::Game::Levels::Stars::ILevelStarsService* _starsService = nullptr;
    ::Infrastructure::Sound::ISoundService* _soundService = nullptr;
};

}  // namespace UI::Windows
