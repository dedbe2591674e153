// The log file in the data folder: written by the game, never through a link planted there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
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

namespace {

// A disk that is full: every write fails, or writes part of a line first and then fails.
bool g_partly = false;
ssize_t FullDisk(int fd, const void* data, size_t size) {
    if (g_partly && size > 4) {
        g_partly = false;
        return ::write(fd, data, size / 2);
    }
    errno = ENOSPC;
    return -1;
}

}  // namespace

// The log keeps every line it wrote before the disk filled, never a torn one, and says how
// many were lost once a line fits again.
TEST(LogFile, AFullDiskKeepsTheLinesWrittenBeforeAndCountsTheLostOnes) {
    engine::testing::HeadlessWorld world;
    LogFileGuard guard;
    struct WriteGuard {
        ~WriteGuard() { engine::Log::SetFileWriteForTesting(nullptr); }
    } restore;
    const auto file = world.dataDir() / "lanternfall.log";
    ASSERT_TRUE(engine::Log::OpenFile(file));
    engine::Log::Info("before the disk filled");
    g_partly = true;
    engine::Log::SetFileWriteForTesting(&FullDisk);
    engine::Log::Info("torn line");
    engine::Log::Error("lost line");
    engine::Log::SetFileWriteForTesting(nullptr);
    engine::Log::Info("after space came back");
    engine::Log::CloseFile();

    const std::string text = ReadAll(file);
    EXPECT_NE(text.find("[info] before the disk filled\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("torn"), std::string::npos) << text;
    EXPECT_EQ(text.find("lost line"), std::string::npos) << text;
    const size_t note =
        text.find("[lanternfall] 2 log line(s) could not be written here: No space left on device\n");
    EXPECT_NE(note, std::string::npos) << text;
    EXPECT_GT(text.find("[info] after space came back\n"), note) << text;
    EXPECT_EQ(text.back(), '\n');
}
