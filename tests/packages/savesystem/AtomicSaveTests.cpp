#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "engine/testing/HeadlessWorld.h"
#include "packages/ads/Runtime/Data/AdsDataContainer.h"
#include "packages/savesystem/Runtime/Base/AtomicFile.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/PlayerData.h"
#include "packages/userprofile/UserInventory.h"
#include "tests/packages/savesystem/SaveTestSupport.h"

using com::velmoor::ads::Runtime::Data::AdsDataContainer;
using com::velmoor::savesystem::Runtime::Base::AtomicFile;
using com::velmoor::savesystem::Runtime::Base::DataContainer;
using com::velmoor::savesystem::Runtime::Base::SaveableBase;
using com::velmoor::userprofile::PlayerData;
using com::velmoor::userprofile::UserInventory;
using namespace savetest;
namespace fs = std::filesystem;

namespace {

using Stage = AtomicFile::Stage;
constexpr Stage kStages[] = {Stage::Created, Stage::PartWritten, Stage::Written, Stage::Flushed,
                             Stage::Replaced};

// What the saving child tells the parent when it stops at the chosen point of a write.
struct StopReport {
    Stage stage;
    size_t textSize;
    char fileName[64];
};

// The child's stop point: the hits-th time any write reaches stage.
struct StopPoint {
    Stage stage = Stage::Created;
    int hits = 0;
    int report = -1;
};
StopPoint g_stop;

// Runs in the child only: reports where it stands and waits there to be killed.
void StopAt(Stage stage, const fs::path& path, std::string_view text) {
    if (stage != g_stop.stage || --g_stop.hits > 0) return;
    StopReport report{stage, text.size(), {}};
    std::snprintf(report.fileName, sizeof report.fileName, "%s", path.filename().c_str());
    (void)::write(g_stop.report, &report, sizeof report);
    for (;;) ::pause();
}

// Child side: loads the records, then saves growing values until it stops in a write. It
// never returns into the test runner, whatever happens.
[[noreturn]] void SaveUntilStopped() {
    try {
        DataContainer container;
        auto& inventory = container.Get<UserInventory>();
        auto& player = container.Get<PlayerData>();
        auto& ads = container.Get<AdsDataContainer>();
        for (;;) {
            inventory.AddItem("Coins", 1);
            int32_t n = inventory.GetItemCount("Coins");
            player.SetPlayerLevel(n);
            player.IntFields().HasField("n") ? player.IntFields().GetField("n").SetValue(n)
                                             : player.IntFields().AddField("n", n);
            ads.SetNextInterTime(n);
            container.Save();
        }
    } catch (...) {
    }
    ::_exit(3);
}

// A complete file reads into the record and writes back to exactly the same text.
template <class Record>
::testing::AssertionResult IsCompleteFile(const fs::path& path, Record& record) {
    std::string text = ReadText(path);
    try {
        record.InitDefaultData();
        record.PopulateFrom(text);
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << path << " is damaged: " << e.what() << "\n" << text;
    }
    if (record.SerializeData() != text) return ::testing::AssertionFailure() << path << " differs:\n" << text;
    return ::testing::AssertionSuccess();
}

// What the disk holds while the writer is stopped at report's stage.
::testing::AssertionResult DiskMatchesStage(const StopReport& report) {
    const fs::path path = SavesDir() / report.fileName;
    const fs::path tmp = AtomicFile::TemporaryPathFor(path);
    std::error_code ec;
    const bool tmpExists = fs::exists(tmp, ec);
    const auto tmpSize = tmpExists ? fs::file_size(tmp, ec) : 0;
    size_t expected = report.textSize;
    switch (report.stage) {
        case Stage::Created:
            expected = 0;
            break;
        case Stage::PartWritten:
            expected = report.textSize / 2;
            if (expected == 0 || expected == report.textSize)
                return ::testing::AssertionFailure()
                       << "a text of " << report.textSize << " bytes has no middle";
            break;
        case Stage::Written:
        case Stage::Flushed:
            break;
        case Stage::Replaced:
            if (tmpExists) return ::testing::AssertionFailure() << tmp << " is left after the rename";
            if (fs::file_size(path, ec) != report.textSize)
                return ::testing::AssertionFailure() << path << " is not the new text";
            return ::testing::AssertionSuccess();
    }
    if (!tmpExists || tmpSize != expected)
        return ::testing::AssertionFailure() << tmp << " holds " << tmpSize << " bytes, not " << expected;
    return ::testing::AssertionSuccess();
}

// LANTERNFALL_SAVE_KILLS raises the number of kills for a longer run by hand.
int KillRounds() {
    const char* value = std::getenv("LANTERNFALL_SAVE_KILLS");
    const int rounds = value ? std::atoi(value) : 0;
    return rounds > 0 ? rounds : 20;
}

}  // namespace

// Each round stops the saving child at a known point of one file's replacement (before any
// byte, halfway through the text, after it, after the flush, after the rename), checks the
// disk is in that state, kills the child there, and checks every file is the old or the new
// and that the next start loads the records of a single save point. The hit count walks the
// stop over the three records, the save point's marker and the renames between them.
TEST(AtomicSave, ProcessKilledAtEachPointOfASaveLeavesEveryFileOldOrNew) {
    engine::testing::HeadlessWorld world;
    {
        // Every file exists before the first kill, so each has an old content to keep.
        DataContainer container;
        container.Get<UserInventory>();
        container.Get<PlayerData>();
        container.Get<AdsDataContainer>();
    }
    int32_t lastCoins = 0, lastLevel = 0, lastInter = 0;
    const int rounds = KillRounds();
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        // Four files per save (three records and the marker): the hit count walks the stop
        // over every file, every rename and later saves.
        const Stage stage = kStages[round % std::size(kStages)];
        const int hits = 1 + (round / static_cast<int>(std::size(kStages))) % 7;
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            g_stop = {stage, hits, report[1]};
            AtomicFile::SetStageHookForTesting(&StopAt);
            SaveUntilStopped();
        }
        ::close(report[1]);
        StopReport stopped{};
        // Only a guard against a child that never gets there, however loaded the machine.
        pollfd reportPoll{report[0], POLLIN, 0};
        const bool reported =
            ::poll(&reportPoll, 1, 120'000) == 1 &&
            ::read(report[0], &stopped, sizeof stopped) == static_cast<ssize_t>(sizeof stopped);
        ::close(report[0]);
        const bool onDisk = reported && DiskMatchesStage(stopped);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(reported) << "the saving child never reached the stop point";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
        ASSERT_EQ(stopped.stage, stage);
        ASSERT_TRUE(onDisk) << DiskMatchesStage(stopped).message();

        {
            UserInventory inventory;
            PlayerData player;
            AdsDataContainer ads;
            ASSERT_TRUE(IsCompleteFile(SavesDir() / "UserInventory.sav", inventory));
            ASSERT_TRUE(IsCompleteFile(SavesDir() / "PlayerData.sav", player));
            ASSERT_TRUE(IsCompleteFile(SavesDir() / "AdsDataContainer.sav", ads));
        }
        // What the next start loads is one save point: the child saved the same n in all three.
        DataContainer loaded;
        const int32_t coins = loaded.Get<UserInventory>().GetItemCount("Coins");
        auto& player = loaded.Get<PlayerData>();
        const int32_t inter = loaded.Get<AdsDataContainer>().NextShowInterTime();
        EXPECT_EQ(player.Level(), coins);
        EXPECT_EQ(inter, coins);
        if (coins > 0) {
            EXPECT_EQ(player.IntFields().GetField("n").Value(), coins);
        }
        EXPECT_FALSE(fs::exists(SavesDir() / "SavePoint.journal"));
        // Never older than what an earlier round left.
        EXPECT_GE(coins, lastCoins);
        EXPECT_GE(player.Level(), lastLevel);
        EXPECT_GE(inter, lastInter);
        lastCoins = coins;
        lastLevel = player.Level();
        lastInter = inter;
    }
    // A container loading what the kills left finds nothing to set aside.
    DataContainer container;
    container.Get<UserInventory>();
    container.Get<PlayerData>();
    container.Get<AdsDataContainer>();
    for (const auto& entry : fs::directory_iterator(SavesDir()))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    engine::testing::HeadlessWorld world;
    fs::create_directories(SavesDir());
    const auto path = SavesDir() / "x.sav";
    for (bool flush : {true, false}) {
        AtomicFile::Write(path, "old");
        AtomicFile::Write(path, "new", flush);
        EXPECT_EQ(AtomicFile::Read(path), "new");
        EXPECT_FALSE(fs::exists(AtomicFile::TemporaryPathFor(path)));
    }
    EXPECT_THROW(AtomicFile::Write(SavesDir() / "missing-folder" / "x.sav", "text"), std::runtime_error);
    EXPECT_THROW(AtomicFile::Read(SavesDir() / "nothing.sav"), std::runtime_error);
}
