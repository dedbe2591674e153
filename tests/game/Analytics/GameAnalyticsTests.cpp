// The level events end to end: installers in the application context, the profile on disk,
// the networks' files read back.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/Analytics/Common/DefaultParameterValues.h"
#include "game/Analytics/GameAnalytics.h"
#include "game/Analytics/GameAnalyticsInstaller.h"
#include "packages/ads/Runtime/Ads/Analytics/ILevelAnalyticsDataProvider.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/UserProfile.h"
#include "tests/packages/analytics/AnalyticsTestSupport.h"

using namespace analytics_test;
using Analytics::GameAnalytics;
using com::velmoor::ads::Runtime::Ads::Analytics::ILevelAnalyticsDataProvider;
using com::velmoor::savesystem::Runtime::Base::DataContainer;
using com::velmoor::userprofile::UserProfile;
using engine::di::ContextModule;
using engine::di::DiContainer;
using engine::testing::HeadlessWorld;

namespace GameAnalyticsTestTypes {

// Stands in for the level loader: the facts of the level it loaded.
class LoadedLevel : public ILevelAnalyticsDataProvider {
public:
    bool RandomLevel() const override { return random; }
    int32_t LoadedLevelNumber() const override { return number; }
    // Tests change these two fields after the container is built. The container holds the same
    // object, so the next event reports the new values.
    bool random = false;
    // Counts from zero, while the reported level_number counts from one: with a random level, 3 is
    // sent as 4.
    int32_t number = 0;
};

// Binds what the level events need from the rest of the game: the saved data, the player's profile
// and the facts about the loaded level.
struct ProfileInstaller : engine::di::Installer {
    explicit ProfileInstaller(std::shared_ptr<LoadedLevel> loaded) : level(std::move(loaded)) {}
    void InstallBindings(DiContainer& c) override {
        c.Bind<DataContainer>().AsSingle();
        c.Bind<UserProfile>()
            .FromMethod([](DiContainer& container) {
                // The profile is built on the container's single DataContainer, so saving that
                // container also stores what the profile wrote into it.
                return std::make_shared<UserProfile>(container.Resolve<DataContainer>());
            })
            .AsSingle();
        // Binds the existing object instead of creating one, which keeps the test's handle and the
        // container's on the same level.
        c.Bind<ILevelAnalyticsDataProvider>().FromInstance(level);
    }
    std::shared_ptr<LoadedLevel> level;
};

}  // namespace GameAnalyticsTestTypes

using GameAnalyticsTestTypes::LoadedLevel;

namespace {

engine::EngineSettings SettingsFor(const std::filesystem::path& dataDir) {
    engine::EngineSettings settings;
    settings.dataPath = dataDir;
    return settings;
}

// One run of the game: the application context with the analytics and the level events.
struct GameRun {
    // Members are constructed before this body, so the world and the level both exist when the
    // installers are added. The installers must all be registered before
    // BuildApplicationContext(), which puts the container together from them.
    explicit GameRun(const std::filesystem::path& dataDir = {}) : world(SettingsFor(dataDir)) {
        ConfigureSocial(0);
        auto& app = ContextModule::Get().application();
        app.UseProjectInstallers(false);  // this run composes its own application context
        app.AddInstaller<GameAnalyticsTestTypes::ProfileInstaller>(level);
        AddAnalyticsModule(app);
        app.AddInstaller<Analytics::GameAnalyticsInstaller>();
        ContextModule::Get().BuildApplicationContext();
    }
    DiContainer& container() { return ContextModule::Get().application().container(); }
    GameAnalytics& analytics() { return container().Resolve<GameAnalytics>(); }
    UserProfile& profile() { return container().Resolve<UserProfile>(); }

    HeadlessWorld world;
    // Shared with the installer and the container, so a test can set up the level through the run
    // at any time.
    std::shared_ptr<LoadedLevel> level = std::make_shared<LoadedLevel>();
};

// Returns a copy, so indexing into the result does not change the line it came from.
Json Params(const Json& line) {
    return line["parameters"];
}

}  // namespace

// A fresh profile counts its first level as 1. The whole parameter text is compared, which fixes
// the order of the parameters and their types as well as the values.
TEST(LevelEvents, FirstLevelOfAFreshProfileStartsAsLevelOneFromTheOrder) {
    GameRun run;
    run.analytics().SendStartLevelEvent();
    auto lines = AppMetricsLines();  // sent at once, no batch needed
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(Params(lines[0]).dump(),
              R"({"level_number":{"type":"int","value":1},"level_count":{"type":"int","value":1},)"
              R"("level_random":{"type":"bool","value":false}})");
    // The start time is written to the profile when the event is sent; the finish event later
    // takes its duration from it.
    EXPECT_EQ(run.profile().StartLevelTime(), 1'700'000'000);
    EXPECT_TRUE(run.world.log().Contains(
        "DEBUG_ANALYTICS_LOG: level_start : level_number : 1 ;level_count : 1 ;level_random : False ;"));
}

TEST(LevelEvents, PastTheLevelOrderTheRandomLevelsPositionIsReportedAndTheCountKeepsGrowing) {
    GameRun run;
    run.level->random = true;
    run.level->number = 3;
    // The count starts at 1, so seven level-ups make it 8, and the one after the first event makes
    // it 9.
    for (int i = 0; i < 7; ++i) run.profile().UpPlayerLevel();
    run.analytics().SendStartLevelEvent();
    run.profile().UpPlayerLevel();
    run.level->number = 1;
    run.analytics().SendStartLevelEvent();
    auto lines = AppMetricsLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Params(lines[0])["level_number"]["value"], 4);
    EXPECT_EQ(Params(lines[0])["level_count"]["value"], 8);
    EXPECT_EQ(Params(lines[0])["level_random"]["value"], true);
    // The level number goes down from 4 to 2 because it follows the loaded level, while the count
    // goes on from 8 to 9.
    EXPECT_EQ(Params(lines[1])["level_number"]["value"], 2);
    EXPECT_EQ(Params(lines[1])["level_count"]["value"], 9);
}

TEST(LevelEvents, AWinSeventyFiveSecondsAfterTheStartReportsResultTimeAndProgress) {
    GameRun run;
    run.analytics().SendStartLevelEvent();
    // Moves the wall clock without running frames; the time parameter is the difference to the
    // stored start, here 75 seconds.
    engine::WallClock::Advance(75);
    run.analytics().SendFinishLevelEvent(Analytics::Common::DefaultParameterValues::LevelWin, 1.0f);
    // The file already holds the start event, so the finish is the last line.
    auto finish = AppMetricsLines().back();
    EXPECT_EQ(finish["event"], "level_finish");
    EXPECT_EQ(Params(finish).dump(),
              R"({"level_number":{"type":"int","value":1},"level_count":{"type":"int","value":1},)"
              R"("level_random":{"type":"bool","value":false},"result":{"type":"string","value":"win"},)"
              R"("time":{"type":"int","value":75},"progress":{"type":"float","value":1.0}})");
    EXPECT_EQ(run.profile().LastLevelResult(), "win");
    EXPECT_EQ(run.profile().LastLevelProgress(), 1.0f);

    // The social network got both, in order, once its SDK was up.
    run.world.Step();
    EXPECT_EQ(Names(SocialLines()), (std::vector<std::string>{"activateApp", "level_start", "level_finish"}));
    EXPECT_EQ(SocialLines().back()["parameters"], Params(finish));
}

TEST(LevelEvents, TheTimeCountsFromTheStoredStartAcrossARestartOfTheGame) {
    // The process id keeps test processes running at the same time out of each other's folder. The
    // folder is cleared first, because an old profile there would bring its own start time.
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("lanternfall-analytics-restart-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    {
        // The first run ends with its scope, before the second is created, so the start time can
        // reach the second run only through the data folder.
        GameRun first(dataDir);
        first.analytics().SendStartLevelEvent();
        first.container().Resolve<DataContainer>().Save();  // the focus loss before the player quits
    }
    {
        GameRun second(dataDir);
        engine::WallClock::Advance(40);
        // This run sent no start event of its own. The 40 seconds can only be right if the start
        // was loaded from the saved profile.
        second.analytics().SendFinishLevelEvent(Analytics::Common::DefaultParameterValues::LevelLose, 1.0f);
        auto finish = AppMetricsLines().back();
        EXPECT_EQ(Params(finish)["result"]["value"], "lose");
        EXPECT_EQ(Params(finish)["time"]["value"], 40);
    }
    std::filesystem::remove_all(dataDir);
}
