// Asset registrations of the level data.
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/Game/Levels/GameLevel.h"
#include "game/Game/Levels/LevelsOrderConfig.h"
#include "game/Game/Levels/Stars/LevelStarsConfig.h"
#include "game/Infrastructure/Loaders/LevelLoadError.h"
#include "game/Infrastructure/Loaders/LevelNames.h"

namespace {

using Game::Levels::GameLevel;
using Game::Levels::LevelsOrderConfig;
using Game::Levels::Stars::LevelStarsConfig;

// What the level loader would refuse at run time, found when the order is read (and so by
// the validator): no level at all, a name that is no plain resource name, or no such level.
std::string LevelsOrderProblem(const std::vector<std::string>& order) {
    if (order.empty()) return "the level order names no level";
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string at = "level " + std::to_string(i) + " '" + order[i] + "': ";
        try {
            Infrastructure::Loaders::LevelNames::Check(order[i]);
        } catch (const Infrastructure::Loaders::LevelLoadError& e) {
            return at + e.what();
        }
        const std::string path = Infrastructure::Loaders::LevelNames::kLevelsFolder + order[i];
        if (!engine::AssetDatabase::Current().Exists("resources", path))
            return at + "no resource 'resources/" + path + ".json'";
    }
    return "";
}

const engine::ConfigRegistration<LevelsOrderConfig> kLevelsOrder("LevelsOrderConfig", [](auto& type) {
    type.Property("levelsOrder", &LevelsOrderConfig::LevelsOrder, &LevelsOrderConfig::SetLevelsOrder,
                  LevelsOrderProblem);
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
