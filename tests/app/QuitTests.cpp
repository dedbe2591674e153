// Quitting the real executable while it loads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "engine/core/SourceTree.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/packages/savesystem/SaveTestSupport.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;
using namespace savetest;

namespace {

std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadText(entry.path());
    return files;
}

// The names and sizes only: printing a 14 MB save in a failure message takes gigabytes.
std::string Listing(const std::map<std::string, std::string>& files) {
    std::string listing;
    for (const auto& [name, text] : files) listing += name + " (" + std::to_string(text.size()) + " bytes) ";
    return listing;
}

// Waits for pid for at most limit; only a guard against a hang, never a measure.
bool WaitFor(pid_t pid, int& status, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

// SIGTERM while the game reads a large (legal) save: reading stops at its next step, the run
// quits cleanly, and every save file is as it was.
TEST(Quit, SigtermWhileLoadingALargeSaveExitsCleanlyAndKeepsTheSaves) {
    engine::testing::HeadlessWorld world;  // only for a fresh data folder
    const fs::path data = world.dataDir();
    WriteText(SavesDir() / "UserInventory.sav", LargeInventory(600000));
    WriteText(SavesDir() / "PlayerData.sav", Golden("PlayerData.new.sav"));
    WriteText(SavesDir() / "AdsDataContainer.sav", Golden("AdsDataContainer.new.sav"));
    WriteText(SavesDir() / "PlayedLevels.sav", Golden("PlayedLevels.new.sav"));
    WriteText(SavesDir() / "HeroSkinsData.sav", Golden("HeroSkinsData.new.sav"));
    const auto before = FilesIn(SavesDir());
    const fs::path log = data / "lanternfall.log";

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        const std::string app = testsupport::DevAppPath();
        const std::string assets = engine::SourceAssetsDir();
        ::execl(app.c_str(), app.c_str(), "--headless", "--frames", "600", "--assets", assets.c_str(),
                "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The game logs that it reads a large save just before it does.
    for (int i = 0; i < 6000 && ReadText(log).find("Reading save file") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(child, SIGTERM);
    int status = 0;
    const bool ended = WaitFor(child, status, std::chrono::seconds(60));
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ASSERT_TRUE(ended) << "the game did not quit";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string lines = ReadText(log);
    EXPECT_NE(lines.find("Stopped reading save file"), std::string::npos) << lines;
    EXPECT_NE(lines.find("Quitting after"), std::string::npos) << lines;
    const auto after = FilesIn(SavesDir());
    EXPECT_TRUE(after == before) << "before: " << Listing(before) << "\nafter: " << Listing(after);
}
