#pragma once
#include "engine/assets/ConfigAsset.h"

namespace Game::Levels::Stars {

// A level's star time limits, in seconds of play; each limit is inclusive.
class LevelStarsConfig : public engine::ConfigAsset {
public:
    bool zeroStarInclude = false;
    float secondsForZeroStar = 9999;
    float secondsForOneStar = 120;
    float secondsForTwoStars = 30;
    float secondsForThreeStars = 20;

    int GetStars(float seconds) const;
    float GetSeconds(int starsCount) const;
};

}  // namespace Game::Levels::Stars
