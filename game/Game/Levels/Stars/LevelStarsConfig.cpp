/*
 * Turns play time into a star rating and a rating back into its time limit, with zeroStarInclude
 * setting the lowest rating.
 */
#include "game/Game/Levels/Stars/LevelStarsConfig.h"

#include <algorithm>

namespace Game::Levels::Stars {

int LevelStarsConfig::GetStars(float seconds) const {
    // Tested from the shortest limit up, so the first match is the best rating: with the defaults
    // 25 s fails 20, passes 30 and gives 2.
    if (seconds <= secondsForThreeStars) return 3;
    if (seconds <= secondsForTwoStars) return 2;
    if (seconds <= secondsForOneStar) return 1;
    return zeroStarInclude ? 0 : 1;
}

float LevelStarsConfig::GetSeconds(int starsCount) const {
    // A count outside the range takes the nearest limit: 5 reads as 3, and 0 reads as 1 unless
    // zero stars are allowed.
    switch (std::clamp(starsCount, zeroStarInclude ? 0 : 1, 3)) {
        case 3:
            return secondsForThreeStars;
        case 2:
            return secondsForTwoStars;
        case 1:
            return secondsForOneStar;
        default:
            return secondsForZeroStar;
    }
}

}  // namespace Game::Levels::Stars
