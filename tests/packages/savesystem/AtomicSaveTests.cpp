#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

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

// Child side: keeps loading the records and saving growing values until killed.
[[noreturn]] void SaveForever() {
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

}  // namespace

TEST(AtomicSave, ProcessKilledWhileSavingLeavesEveryFileOldOrNew) {
    engine::testing::HeadlessWorld world;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killAfterMicros(200, 15000);
    int32_t lastCoins = 0, lastLevel = 0, lastInter = 0;

    for (int round = 0; round < 60; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever();
        ::usleep(static_cast<useconds_t>(killAfterMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        if (!fs::exists(SavesDir() / "AdsDataContainer.sav")) continue;  // killed before the first files
        UserInventory inventory;
        PlayerData player;
        AdsDataContainer ads;
        ASSERT_TRUE(IsCompleteFile(SavesDir() / "UserInventory.sav", inventory)) << "round " << round;
        ASSERT_TRUE(IsCompleteFile(SavesDir() / "PlayerData.sav", player)) << "round " << round;
        ASSERT_TRUE(IsCompleteFile(SavesDir() / "AdsDataContainer.sav", ads)) << "round " << round;
        // Never older than what an earlier round left.
        EXPECT_GE(inventory.GetItemCount("Coins"), lastCoins);
        EXPECT_GE(player.Level(), lastLevel);
        EXPECT_GE(ads.NextShowInterTime(), lastInter);
        lastCoins = inventory.GetItemCount("Coins");
        lastLevel = player.Level();
        lastInter = ads.NextShowInterTime();
    }
    EXPECT_GT(lastCoins, 0) << "no save completed in any round";
    for (const auto& entry : fs::directory_iterator(SavesDir()))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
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
