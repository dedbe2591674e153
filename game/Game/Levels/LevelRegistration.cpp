// Asset registrations of the level data.
#include "engine/assets/ComponentRegistry.h"
#include "game/Game/Levels/GameLevel.h"
#include "game/Game/Levels/LevelsOrderConfig.h"
#include "game/Game/Levels/Stars/LevelStarsConfig.h"

namespace {

using Game::Levels::GameLevel;
using Game::Levels::LevelsOrderConfig;
using Game::Levels::Stars::LevelStarsConfig;

// The whole level order is registered as this single field.
const engine::ConfigRegistration<LevelsOrderConfig> kLevelsOrder("LevelsOrderConfig", [](auto& type) {
    type.Field("levelsOrder", &LevelsOrderConfig::levelsOrder);
});

// Each threshold is a field of its own rather than a list entry, so its name ties it to a star
// count and a further one needs its own line here.
const engine::ConfigRegistration<LevelStarsConfig> kStars("LevelStarsConfig", [](auto& type) {
    type.Field("zeroStarInclude", &LevelStarsConfig::zeroStarInclude);
    type.Field("secondsForZeroStar", &LevelStarsConfig::secondsForZeroStar);
    type.Field("secondsForOneStar", &LevelStarsConfig::secondsForOneStar);
    type.Field("secondsForTwoStars", &LevelStarsConfig::secondsForTwoStars);
    type.Field("secondsForThreeStars", &LevelStarsConfig::secondsForThreeStars);
});

// No check is attached, so a level lacking either config is not reported by this registration;
// LevelController passes both pointers on as they are.
const engine::ComponentRegistration<GameLevel> kGameLevel("GameLevel", [](auto& type) {
    type.Field("reward", &GameLevel::reward);
    type.Field("stars", &GameLevel::stars);
});

}  // namespace
