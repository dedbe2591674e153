#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/testing/HeadlessWorld.h"
#include "packages/ads/Runtime/Data/AdsDataContainer.h"
#include "packages/savesystem/Runtime/Base/AtomicFile.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/PlayerData.h"
#include "packages/userprofile/UserInventory.h"
#include "tests/packages/savesystem/KilledSave.h"
#include "tests/packages/savesystem/SaveTestSupport.h"

using com::velmoor::ads::Runtime::Data::AdsDataContainer;
using com::velmoor::savesystem::Runtime::Base::AtomicFile;
using com::velmoor::savesystem::Runtime::Base::DataContainer;
using com::velmoor::savesystem::Runtime::Base::Json;
using com::velmoor::savesystem::Runtime::Base::SaveableBase;
using com::velmoor::savesystem::Runtime::Base::SaveJson;
using com::velmoor::userprofile::PlayerData;
using com::velmoor::userprofile::UserInventory;
using namespace savetest;
namespace fs = std::filesystem;

namespace {

// A record that is no progress, as the game's settings are.
class KeptSettings : public SaveableBase {
public:
    std::string_view TypeTag() const override { return "Tests.KeptSettings, tests"; }
    bool HoldsProgress() const override { return false; }
    int32_t volume = 5;

protected:
    void WriteMembers(Json& object) const override { object["volume"] = volume; }
    void ReadMembers(const Json& object) override {
        if (auto it = object.find("volume"); it != object.end()) volume = SaveJson::ReadInt32(*it, "/volume");
    }
};

// A progress record the reset knows nothing of by name, as records added later are.
class BestTimes : public SaveableBase {
public:
    std::string_view TypeTag() const override { return "Tests.BestTimes, tests"; }
    int32_t best = 0;

protected:
    void WriteMembers(Json& object) const override { object["best"] = best; }
    void ReadMembers(const Json& object) override {
        if (auto it = object.find("best"); it != object.end()) best = SaveJson::ReadInt32(*it, "/best");
    }
};

struct Records {
    DataContainer container;
    UserInventory& inventory = container.Get<UserInventory>();
    PlayerData& player = container.Get<PlayerData>();
    AdsDataContainer& ads = container.Get<AdsDataContainer>();
    KeptSettings& settings = container.Get<KeptSettings>();
    BestTimes& best = container.Get<BestTimes>();

    void Play() {
        inventory.AddItem("Coins", 50);
        player.SetPlayerLevel(7);
        player.BooleanFields().AddField("seenHint", true);
        ads.SetNextInterTime(99);
        settings.volume = 2;
        best.best = 31;
    }
    bool Reset() { return container.ResetProgress(); }
    bool Played() const {
        return inventory.GetItemCount("Coins") == 50 && player.Level() == 7 && best.best == 31;
    }
    bool Cleared() const {
        return !inventory.HasItem("Coins") && player.Level() == 0 &&
               !player.BooleanFields().HasField("seenHint") && best.best == 0;
    }
};

TEST(ResetProgress, RemovesTheFilesOfRecordsNotAskedForAndKeepsEverythingElseInTheFolder) {
    engine::testing::HeadlessWorld world;
    {
        Records records;
        records.Play();
        ASSERT_TRUE(records.container.Save());
    }
    WriteText(SavesDir() / "PlayerData.sav.corrupt-17", "kept by hand");
    {
        DataContainer container;
        container.Get<KeptSettings>();
        ASSERT_TRUE(container.ResetProgress());
    }
    EXPECT_FALSE(fs::exists(SavesDir() / "BestTimes.sav"));
    EXPECT_FALSE(fs::exists(SavesDir() / "UserInventory.sav"));
    EXPECT_FALSE(fs::exists(SavesDir() / "SavePoint.journal"));
    EXPECT_TRUE(fs::exists(SavesDir() / "PlayerData.sav.corrupt-17"));
    Records loaded;
    EXPECT_TRUE(loaded.Cleared());
    EXPECT_EQ(loaded.settings.volume, 2);
    // A record that is no progress is asked for at start, before any reset; one that was
    // not is gone with the rest.
    EXPECT_EQ(loaded.ads.NextShowInterTime(), 0);
}

TEST(ResetProgress, ClearsEveryProgressRecordInPlaceAndOnDiskAndKeepsTheRest) {
    engine::testing::HeadlessWorld world;
    {
        Records records;
        records.Play();
        ASSERT_TRUE(records.container.Save());
        ASSERT_TRUE(records.Reset());
        // The live objects are the same ones, now at their defaults: holders see the reset.
        EXPECT_TRUE(records.Cleared());
        EXPECT_EQ(records.ads.NextShowInterTime(), 99);
        EXPECT_EQ(records.settings.volume, 2);
    }
    Records loaded;
    EXPECT_TRUE(loaded.Cleared());
    EXPECT_EQ(loaded.ads.NextShowInterTime(), 99);
    EXPECT_EQ(loaded.settings.volume, 2);
    EXPECT_EQ(ReadText(SavesDir() / "UserInventory.sav"), Golden("UserInventory.new.sav"));
    EXPECT_EQ(ReadText(SavesDir() / "PlayerData.sav"), Golden("PlayerData.new.sav"));
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

// Each round saves a played game, then kills a child in the middle of resetting it: at each
// point of every file's write, the marker's and the renames between them. The next start
// finds the game either as played or wholly reset, never coins without their level, and
// the settings as they were.
TEST(ResetProgress, KilledAtAnyPointLeavesThePlayedGameOrTheResetOneWhole) {
    engine::testing::HeadlessWorld world;
    constexpr AtomicFile::Stage kStages[] = {AtomicFile::Stage::Created, AtomicFile::Stage::PartWritten,
                                             AtomicFile::Stage::Written, AtomicFile::Stage::Flushed,
                                             AtomicFile::Stage::Replaced};
    int reset = 0, played = 0;
    // Four records and the marker: the hit count walks the stop over all five files.
    for (int hits = 1; hits <= 5; ++hits) {
        for (AtomicFile::Stage stage : kStages) {
            SCOPED_TRACE(::testing::Message() << "stage " << static_cast<int>(stage) << ", hit " << hits);
            fs::remove_all(SavesDir());
            {
                Records records;
                records.Play();
                ASSERT_TRUE(records.container.Save());
            }
            // Made in the child only. Best times are not asked for in this run: the reset
            // removes their file.
            std::optional<DataContainer> container;
            const KilledRun killed = RunKilledAt(
                stage, hits, [&] { container->ResetProgress(); },
                [&] {
                    container.emplace();
                    container->Get<UserInventory>();
                    container->Get<PlayerData>();
                    container->Get<AdsDataContainer>();
                    container->Get<KeptSettings>();
                });
            ASSERT_TRUE(killed.forked);
            if (!killed.stopped) continue;  // fewer writes than hits at this stage

            Records loaded;
            EXPECT_TRUE(loaded.Played() || loaded.Cleared())
                << "coins " << loaded.inventory.GetItemCount("Coins") << ", level " << loaded.player.Level()
                << ", best " << loaded.best.best;
            reset += loaded.Cleared();
            played += loaded.Played();
            EXPECT_EQ(loaded.settings.volume, 2);
            EXPECT_FALSE(fs::exists(SavesDir() / "SavePoint.journal"));
            EXPECT_EQ(loaded.ads.NextShowInterTime(), 99);
        }
    }
    // The kills fell both before the reset's save point was made and after.
    EXPECT_GT(reset, 0);
    EXPECT_GT(played, 0);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0u);
}

}  // namespace
