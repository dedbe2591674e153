// The log file in the data folder: written by the game, never through a link planted there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Closes the log file however the test ends, so no later test writes to it.
struct LogFileGuard {
    ~LogFileGuard() { engine::Log::CloseFile(); }
};

}  // namespace

TEST(LogFile, LinesReachARegularFile) {
    engine::testing::HeadlessWorld world;
    LogFileGuard guard;
    const auto file = world.dataDir() / "lanternfall.log";
    ASSERT_TRUE(engine::Log::OpenFile(file));
    engine::Log::Info("first line");
    engine::Log::CloseFile();
    EXPECT_NE(ReadAll(file).find("[info] first line"), std::string::npos) << ReadAll(file);
}

TEST(LogFile, ALinkInItsPlaceIsRefusedAndItsTargetUntouched) {
    engine::testing::HeadlessWorld world;
    LogFileGuard guard;
    const auto file = world.dataDir() / "lanternfall.log";
    const auto victim = world.dataDir() / "victim.txt";
    std::ofstream(victim) << "precious";
    std::filesystem::create_symlink(victim, file);
    EXPECT_FALSE(engine::Log::OpenFile(file));
    engine::Log::Info("not for the victim");
    EXPECT_EQ(ReadAll(victim), "precious");
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Warning, "Cannot open log file " + file.string()));
}
