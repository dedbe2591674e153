#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/HeadlessWorld.h"
#include "game/Game/Levels/GameLevel.h"
#include "game/Infrastructure/Loaders/LevelLoadError.h"
#include "game/Infrastructure/Loaders/LevelLoader.h"
#include "game/Infrastructure/Loaders/ResourceLoader.h"
#include "tests/game/FlowTestWorld.h"

using namespace Infrastructure::Loaders;

namespace {

TEST(LevelLoaderNames, OnlyPlainResourceNamesBelowLevelsAreAccepted) {
    for (const char* ok : {"Level_1", "chapter-2/Level_3"})
        EXPECT_NO_THROW(LevelLoader::CheckLevelName(ok)) << ok;
    for (const char* bad :
         {"", "../scenes/Game", "/etc/passwd", "Level 1", "levels\\x", "a/../../b", "Lvl;rm"})
        EXPECT_THROW(LevelLoader::CheckLevelName(bad), LevelLoadError) << bad;
}

class LevelLoaderTest : public ::testing::Test {
protected:
    engine::testing::HeadlessWorld world{flowtest::GameSettings()};
    com::velmoor::savesystem::Runtime::Base::DataContainer data;
    com::velmoor::userprofile::UserProfile profile{data};
    ResourceLoader resources;
    std::shared_ptr<Game::Levels::LevelsOrderConfig> order =
        std::make_shared<Game::Levels::LevelsOrderConfig>();

    LevelLoaderTest() {
        world.LoadScene("Empty", [](engine::Scene&) {});
    }
};

TEST_F(LevelLoaderTest, LoadsThePositionOfTheProfileLevelThenPicksAtRandom) {
    order->levelsOrder = {"Level_1", "Level_2"};
    LevelLoader loader(order, resources, profile);
    profile.UpPlayerLevel();
    auto* level = loader.Load().GetResult();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameObject().name(), "Level_2");
    EXPECT_EQ(loader.LoadedLevelNumber(), 1);
    EXPECT_FALSE(loader.RandomLevel());
    EXPECT_TRUE(level->gameObject().activeInHierarchy()) << "a live copy in the scene, not the template";
    profile.UpPlayerLevel();
    ASSERT_NE(loader.Load().GetResult(), nullptr);
    EXPECT_TRUE(loader.RandomLevel());
}

TEST_F(LevelLoaderTest, EmptyOrderOrMissingLevelIsAClearError) {
    LevelLoader loader(order, resources, profile);
    EXPECT_THROW(loader.Load().GetResult(), LevelLoadError);
    order->levelsOrder = {"Level_404"};
    try {
        loader.Load().GetResult();
        ADD_FAILURE() << "expected an error";
    } catch (const LevelLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("levels/Level_404"), std::string::npos) << e.what();
    }
}

}  // namespace
