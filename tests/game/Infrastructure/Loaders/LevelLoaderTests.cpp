/*
 * Checks the way from the level index in the player's profile, through the configured level order,
 * to a live level object in the scene, and the errors met on that way. The fixture builds the
 * loader's collaborators by hand over an empty scene, and its tests fill the shared order and make
 * their own loader. Load hands back a result whose GetResult returns the level or throws, so the
 * failure tests catch LevelLoadError there and match its text. Further tests give order files to
 * the asset validator, or boot the whole game on a prepared save, to see that a bad name or index
 * is dealt with before play.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetValidator.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Game/Levels/GameLevel.h"
#include "game/Game/Levels/Progress/LevelProgress.h"
#include "game/Infrastructure/Loaders/LevelLoadError.h"
#include "game/Infrastructure/Loaders/LevelLoader.h"
#include "game/Infrastructure/Loaders/LevelNames.h"
#include "game/Infrastructure/Loaders/ResourceLoader.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/game/FlowTestWorld.h"
#include "tests/packages/savesystem/SaveTestSupport.h"

using namespace Infrastructure::Loaders;

namespace {

// The name becomes part of a path below resources/levels, so a ".." or a leading slash could lead
// out of that folder. A subfolder joined with a plain slash is still allowed, while spaces,
// backslashes and semicolons are not.
TEST(LevelLoaderNames, OnlyPlainResourceNamesBelowLevelsAreAccepted) {
    for (const char* ok : {"Level_1", "chapter-2/Level_3"}) EXPECT_NO_THROW(LevelNames::Check(ok)) << ok;
    for (const char* bad :
         {"", "../scenes/Game", "/etc/passwd", "Level 1", "levels\\x", "a/../../b", "Lvl;rm"})
        EXPECT_THROW(LevelNames::Check(bad), LevelLoadError) << bad;
}

class LevelLoaderTest : public ::testing::Test {
protected:
    // The order of these members matters: the profile is built on data, and progress on data, the
    // profile and the order. The world comes first, so it is destroyed after the others.
    engine::testing::HeadlessWorld world{flowtest::GameSettings()};
    com::velmoor::savesystem::Runtime::Base::DataContainer data;
    com::velmoor::userprofile::UserProfile profile{data};
    ResourceLoader resources;
    // Shared with the loader, which reads it at load time: a test may fill levelsOrder after the
    // loader is built and still see the new names used.
    std::shared_ptr<Game::Levels::LevelsOrderConfig> order =
        std::make_shared<Game::Levels::LevelsOrderConfig>();
    Game::Levels::Progress::LevelProgress progress{data, profile, order};

    LevelLoaderTest() {
        // Gives a loaded level a scene to be placed in.
        world.LoadScene("Empty", [](engine::Scene&) {});
    }
};

TEST_F(LevelLoaderTest, LoadsThePositionOfTheProfileLevelThenPicksAtRandom) {
    order->levelsOrder = {"Level_1", "Level_2"};
    LevelLoader loader(order, resources, profile, progress);
    // The profile starts at index 0, so one step up gives 1, which is Level_2 in this order. The
    // second step further down gives 2, past the end of the two names, and from there the loader
    // picks at random.
    profile.UpPlayerLevel();
    auto* level = loader.Load().GetResult();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->gameObject().name(), "Level_2");
    EXPECT_EQ(loader.LoadedLevelNumber(), 1);
    EXPECT_FALSE(loader.RandomLevel());
    EXPECT_TRUE(level->gameObject().activeInHierarchy()) << "a live copy in the scene, not the template";
    profile.UpPlayerLevel();
    // Either level may come back here, so only its presence and the random flag are checked.
    ASSERT_NE(loader.Load().GetResult(), nullptr);
    EXPECT_TRUE(loader.RandomLevel());
}

TEST_F(LevelLoaderTest, EmptyOrderOrMissingLevelIsAClearError) {
    LevelLoader loader(order, resources, profile, progress);
    EXPECT_THROW(loader.Load().GetResult(), LevelLoadError);
    // The same loader is used again after its failure, now with a name that is well formed but has
    // no resource, so the error has to come from the lookup and not from the name check.
    order->levelsOrder = {"Level_404"};
    try {
        loader.Load().GetResult();
        ADD_FAILURE() << "expected an error";
    } catch (const LevelLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("levels/Level_404"), std::string::npos) << e.what();
    }
}

// The resource loader of a level file that does not parse.
struct BrokenLevelResources : IResourceLoader {
    engine::GameObject* LoadObject(const std::string& path) override {
        // The empty second argument is the pointer into the document. It stands for the file as a
        // whole and is printed as "(document)" in the message expected below.
        throw engine::AssetError("resources/" + path + ".json", "",
                                 "invalid JSON: objects and arrays are nested deeper than the limit of 256");
    }
};

TEST_F(LevelLoaderTest, ALevelThatDoesNotLoadIsTheSameClearErrorAsAMissingOne) {
    order->levelsOrder = {"Level_1"};
    BrokenLevelResources broken;
    LevelLoader loader(order, broken, profile, progress);
    try {
        loader.Load().GetResult();
        ADD_FAILURE() << "expected an error";
    } catch (const LevelLoadError& e) {
        // Compared in full, because the text is joined from two sources: the loader adds the
        // level's name and its zero-based position, and the resource error follows unchanged.
        EXPECT_EQ(std::string(e.what()),
                  "Level 'Level_1' (position 0 of the level order) cannot be loaded: "
                  "resources/levels/Level_1.json: (document): "
                  "invalid JSON: objects and arrays are nested deeper than the limit of 256");
    }
}

// A level the navigation bake refuses is refused whole, with the bake's limit in the message,
// and so gets the error screen of a missing level instead of a level nobody can walk in.
TEST(LevelLoaderBakeLimit, ALevelTooLargeToBakeIsTheSameClearErrorAsAMissingOne) {
    assets_test::AssetWorld w;
    // The file itself is valid and loads. Only the 1000 by 1000 floor makes the navigation bake
    // exceed its cell limit, so the refusal must come from the bake.
    w.Write("resources/levels/Huge.json", R"({ "name": "Huge",
        "components": [ { "type": "GameLevel" }, { "type": "NavMeshSurface" } ],
        "children": [ { "name": "Floor", "components": [ { "type": "BoxCollider",
            "fields": { "size": [1000, 1, 1000] } } ] } ] })");
    w.world->LoadScene("Empty", [](engine::Scene&) {});
    com::velmoor::savesystem::Runtime::Base::DataContainer data;
    com::velmoor::userprofile::UserProfile profile{data};
    ResourceLoader resources;
    auto order = std::make_shared<Game::Levels::LevelsOrderConfig>();
    order->levelsOrder = {"Huge"};
    Game::Levels::Progress::LevelProgress progress{data, profile, order};
    LevelLoader loader(order, resources, profile, progress);
    try {
        loader.Load().GetResult();
        ADD_FAILURE() << "expected an error";
    } catch (const LevelLoadError& e) {
        const std::string message = e.what();
        // rfind with start 0 can match only at the very beginning, so a result of 0 means the
        // message starts with this text. What follows is the bake's own reason, checked
        // separately.
        EXPECT_EQ(
            message.rfind("Level 'Huge' (position 0 of the level order) cannot be loaded: its navigation "
                          "mesh cannot be baked: ",
                          0),
            0u)
            << message;
        EXPECT_NE(message.find("more than the limit of 1048576 cells"), std::string::npos) << message;
    }
    EXPECT_FALSE(w.world->log().Contains(engine::LogLevel::Error, "is not baked")) << "nothing was placed";
}

// The level order is checked when it is read, so the validator refuses what the loader
// would refuse at run time.
TEST(LevelsOrderAsset, NamesThatCannotBeLoadedAreRefusedWhenTheOrderIsRead) {
    // Positions in the messages count from zero, so the second entry of the list is reported as
    // level 1.
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "the level order names no level"},
        {R"(["Level_1", ""])", "level 1 '': Level name '' in the level order is not a level resource name"},
        {R"(["../scenes/Game"])", "it contains '..'"},
        {R"(["Level_1", "Level_404"])", "level 1 'Level_404': no resource 'resources/levels/Level_404.json'"},
    };
    for (const auto& [order, message] : cases) {
        SCOPED_TRACE(order);
        // A fresh world for each order keeps the files of one case out of the next. Level_1 exists
        // in each of them, so the order is the only thing left to complain about.
        assets_test::AssetWorld w;
        w.Write("resources/levels/Level_1.json", R"({ "name": "Level_1" })");
        w.Write(
            "configs/Order.json",
            std::string(R"({ "type": "LevelsOrderConfig", "fields": { "levelsOrder": )") + order + " } }");
        const auto report = engine::ValidateAssets(w.db());
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_EQ(report.problems[0].file, "configs/Order.json");
        // The pointer names the list as a whole; which entry is wrong can be read only from the
        // message.
        EXPECT_EQ(report.problems[0].pointer, "/fields/levelsOrder");
        EXPECT_NE(report.problems[0].message.find(message), std::string::npos) << report.problems[0].message;
    }
    // The counterpart of the cases above: an order whose single name has a resource gives no
    // problem, so the check does not simply refuse everything.
    assets_test::AssetWorld w;
    w.Write("resources/levels/Level_1.json", R"({ "name": "Level_1" })");
    w.Write("configs/Order.json",
            R"({ "type": "LevelsOrderConfig", "fields": { "levelsOrder": ["Level_1"] } })");
    EXPECT_TRUE(engine::ValidateAssets(w.db()).problems.empty());
}

}  // namespace

namespace {

// A well-formed save whose level index no run can reach: the real game starts at the first
// level, says so once in the log, and counts on from there.
TEST(LevelLoaderSavedLevel, AnOutOfRangeSavedLevelStartsTheRealGameAtTheFirstLevel) {
    // Covers one step below zero, a larger negative and both ends of the 32-bit range, where
    // adding or subtracting one would overflow.
    for (const int64_t saved : {int64_t{-1}, int64_t{-20}, int64_t{std::numeric_limits<int32_t>::min()},
                                int64_t{std::numeric_limits<int32_t>::max()}}) {
        SCOPED_TRACE(saved);
        flowtest::FlowWorld flow;
        // The save has to be written before Boot, which reads it.
        savetest::WriteText(savetest::SavesDir() / "PlayerData.sav",
                            R"({"$type":")" + std::string(com::velmoor::userprofile::PlayerData::kTypeTag) +
                                R"(","level":)" + std::to_string(saved) + "}");
        flow.Boot();
        auto* level = flow.scene().FindObjectOfType<Game::Levels::GameLevel>();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->gameObject().name(), "Level_1");
        auto& profile = flow.app().Resolve<com::velmoor::userprofile::UserProfile>();
        // The profile itself is set back to 0, not just the level that gets loaded. That is why
        // the next step up gives 1 and not the saved number plus one.
        EXPECT_EQ(profile.Level(), 0);
        EXPECT_EQ(flow.world.log().Count(engine::LogLevel::Error), 1u);
        profile.UpPlayerLevel();
        EXPECT_EQ(profile.Level(), 1);
    }
}

TEST_F(LevelLoaderTest, ANegativeIndexSetAfterLoadingStillLoadsTheFirstLevel) {
    order->levelsOrder = {"Level_1", "Level_2"};
    LevelLoader loader(order, resources, profile, progress);
    // Sets the index directly on the record after the loader exists, so a check made only while
    // reading the save would not catch it; Load has to cope with it as well.
    data.Get<com::velmoor::userprofile::PlayerData>().SetPlayerLevel(-3);
    // Loads twice because the second load meets the same problem and must not log it again.
    for (int load = 0; load < 2; ++load) {
        auto* level = loader.Load().GetResult();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->gameObject().name(), "Level_1");
        EXPECT_FALSE(loader.RandomLevel());
    }
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1u) << "reported once";
}

// At the top the step up leaves the index where it is, so a very long run cannot overflow it into
// a negative one.
TEST(UserProfileLevel, TheLevelIndexStopsAtItsHighestValue) {
    engine::testing::HeadlessWorld world;
    com::velmoor::savesystem::Runtime::Base::DataContainer data;
    com::velmoor::userprofile::UserProfile profile{data};
    data.Get<com::velmoor::userprofile::PlayerData>().SetPlayerLevel(
        com::velmoor::userprofile::UserProfile::kMaxLevel);
    profile.UpPlayerLevel();
    EXPECT_EQ(profile.Level(), com::velmoor::userprofile::UserProfile::kMaxLevel);
}

}  // namespace
