// --level: which names start a run, and the run itself through the real executable.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "devtools/LevelRun/DevelopmentLevel.h"
#include "devtools/LevelRun/LevelRun.h"
#include "engine/core/SourceTree.h"
#include "engine/di/SignalBus.h"
#include "game/Infrastructure/Signals/Signals.h"
#include "tests/devtools/LevelRun/WatchedLevelWorld.h"
#include "tests/support/TestPaths.h"

using Infrastructure::Development::LevelRun;
namespace fs = std::filesystem;

// Rebuilds the levels folder from nothing, so the expected list depends only on the files written
// here. Level_2 is written before Level_1 and Level_10 last, so the order has to come from sorting
// and not from the order of creation.
TEST(LevelRun, LevelsAreTheJsonFilesDirectlyInTheLevelsFolder) {
    watchtest::AssetsCopy assets;
    const fs::path levels = assets.path() / "resources" / "levels";
    fs::remove_all(levels);
    fs::create_directories(levels / "drafts");
    std::ofstream(levels / "Level_2.json") << "{}";
    std::ofstream(levels / "Level_1.json") << "{}";
    std::ofstream(levels / "Level_1.solution") << "take Crate";
    std::ofstream(levels / "drafts" / "Level_9.json") << "{}";
    std::ofstream(levels / "notes.txt") << "not a level";
    std::ofstream(levels / "Level_10.json") << "{}";
    // A plain string sort would put Level_10 before Level_2, because '1' sorts before '2'.
    EXPECT_EQ(LevelRun::Levels(assets.path()), (std::vector<std::string>{"Level_1", "Level_2", "Level_10"}))
        << "numbers in names sort as numbers; drafts in subfolders and other files are no levels";
    // A missing folder counts as one without levels: the result is empty and nothing is thrown.
    EXPECT_TRUE(LevelRun::Levels(assets.path() / "missing").empty());
}

namespace {

struct GameRun {
    // Stays -1 for a process that did not exit by itself, such as one ended by a signal, so it
    // matches no expected code.
    int exitCode = -1;
    std::string errors;
};

// The lanternfall executable, headless, in its own data folder.
GameRun RunGame(const std::string& arguments, const fs::path& dataDir) {
    // The shell opens this file before the game starts, so dataDir must exist by then.
    const fs::path errors = dataDir / "stderr.txt";
    // The shell splits and unquotes arguments, which the cases below rely on: 'Level 1' in single
    // quotes reaches the game as one argument with a space, and '' as an empty one.
    const std::string command = std::string(testsupport::DevAppPath()) + " --assets " +
                                engine::SourceAssetsDir() + " --data-dir " + dataDir.string() +
                                " --headless " + arguments + " 2>" + errors.string() + " >/dev/null";
    // std::system gives a wait status and not the exit code itself; on Linux an exit with 2 comes
    // back as 512, which WEXITSTATUS turns into 2 again.
    const int status = std::system(command.c_str());
    GameRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = watchtest::ReadFile(errors);
    return run;
}

}  // namespace

TEST(LevelRun, GoodNameStartsTheLevelAndAnyOtherExitsWithTheListOfLevels) {
    struct Case {
        std::string name;
        int exitCode;
        const char* error;  // part of the message; "" for none
    };
    // The refusals fall into three groups: well-formed names that match no level (a wrong case
    // included), names with separators, dots or spaces that are turned down for their form, and an
    // empty name.
    const Case cases[] = {
        {"Level_2", 0, ""},
        {"Levle_2", 2, "no level named 'Levle_2' (did you mean 'Level_2'?)"},
        {"level_2", 2, "no level named 'level_2'"},
        {"../Level_1", 2, "is not a level name"},
        {"Level_1/..", 2, "is not a level name"},
        {"/etc/passwd", 2, "is not a level name"},
        {"levels/Level_1", 2, "is not a level name"},
        {"..", 2, "is not a level name"},
        {"'Level 1'", 2, "is not a level name: use letters, digits"},
        {"''", 2, "the name of a level is needed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The process id keeps test processes that run side by side apart. Cases within one
        // process share the folder, so it is cleared before and after each.
        const fs::path data =
            fs::temp_directory_path() / ("lanternfall-levelrun-" + std::to_string(::getpid()));
        fs::remove_all(data);
        // An ofstream creates no folders, so Saves has to be there before the profile is written.
        fs::create_directories(data / "Saves");
        // A player at level index 4: the run must leave the profile exactly as it is.
        const fs::path profile = data / "Saves" / "PlayerData.sav";
        std::ofstream(profile) << R"({"level": 4, "installTime": 1700000000})";
        const std::string saved = watchtest::ReadFile(profile);
        const GameRun run = RunGame("--frames 30 --level " + c.name, data);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        if (c.exitCode == 0) {
            EXPECT_TRUE(
                watchtest::ReadFile(data / "lanternfall.log").find("Development run in level 'Level_2'") !=
                std::string::npos);
            EXPECT_EQ(watchtest::ReadFile(profile), saved);
            // A default directory_iterator is the end, so the distance is the number of entries.
            // The one entry is the PlayerData.sav written above.
            EXPECT_EQ(std::distance(fs::directory_iterator(data / "Saves"), fs::directory_iterator()), 1)
                << "a development run writes no save file";
            EXPECT_FALSE(fs::exists(data / "analytics")) << "nor any analytics";
        } else {
            EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
            // The comma after Level_1 matters: the list must begin with that level and go on to
            // others.
            EXPECT_NE(run.errors.find("the levels in resources/levels are: Level_1, "), std::string::npos)
                << run.errors;
        }
        fs::remove_all(data);
    }
}

namespace {

// Looks the bus up through the active scene on each call, so it keeps working after a reload has
// replaced the scene.
void Fire(watchtest::WatchedLevelWorld& w, const std::function<void(engine::di::SignalBus&)>& fire) {
    fire(engine::di::SceneContext::For(w.scene()).container().Resolve<engine::di::SignalBus>());
}

// DevelopmentLevel is resolved from the application's container and not from a scene's, so the
// same call works before and after a reload.
const std::string& Loaded(watchtest::WatchedLevelWorld& w) {
    return w.app().Resolve<Infrastructure::Development::DevelopmentLevel>().LoadedName();
}

}  // namespace

TEST(LevelRun, RestartReplaysTheLevelAndNextMovesAlongTheOrderOrReplaysALevelOutsideIt) {
    using namespace Infrastructure::Signals;
    struct Case {
        const char* level;
        const char* afterRestart;
        const char* afterNext;
    };
    const Case cases[] = {
        {"Level_2", "Level_2", "Level_3"},
        {"Draft", "Draft", "Draft"},  // a copy of Level_1 that the level order does not name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The callback runs on the private assets copy before the run is configured, so Draft.json
        // already exists when the level name is used.
        watchtest::WatchedLevelWorld w(c.level, [](const fs::path& assets) {
            fs::copy_file(assets / "resources/levels/Level_1.json", assets / "resources/levels/Draft.json");
        });
        // Compared only at the end, after one restart and one next: the total of plus one shows
        // that the restart adds nothing and that next counts even when Draft is replayed.
        const int profileLevel = w.app().Resolve<com::velmoor::userprofile::UserProfile>().Level();
        ASSERT_EQ(Loaded(w), c.level);

        // StepUntilReloaded remembers the scene that is active when it is called, so the signal
        // may only start the reload; the new scene has to appear during the steps.
        Fire(w, [](auto& bus) { bus.template Fire<RestartLevelSignal>(); });
        ASSERT_TRUE(w.StepUntilReloaded(1.0));
        EXPECT_EQ(Loaded(w), c.afterRestart);

        Fire(w, [](auto& bus) { bus.template Fire<NextLevelSignal>(); });
        ASSERT_TRUE(w.StepUntilReloaded(1.0));
        EXPECT_EQ(Loaded(w), c.afterNext);
        // The watcher must move along with the run: the first file it watches is the JSON of the
        // level now loaded.
        EXPECT_EQ(w.watcher().WatchedFiles().front(),
                  std::string("resources/levels/") + c.afterNext + ".json");
        EXPECT_EQ(w.app().Resolve<com::velmoor::userprofile::UserProfile>().Level(), profileLevel + 1);
    }
}
