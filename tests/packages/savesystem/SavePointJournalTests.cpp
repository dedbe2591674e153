#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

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
using com::velmoor::userprofile::PlayerData;
using com::velmoor::userprofile::UserInventory;
using engine::LogLevel;
using engine::testing::HeadlessWorld;
using namespace savetest;
namespace fs = std::filesystem;

namespace {

using Stage = AtomicFile::Stage;
constexpr Stage kStages[] = {Stage::Created, Stage::PartWritten, Stage::Written, Stage::Flushed,
                             Stage::Replaced};

// Thrown by the stage hook to leave a save where a kill would: nothing after it runs, and
// the save's own error handling (which catches std::exception) does not tidy up.
struct Stopped {};
struct StopPoint {
    Stage stage;
    int hits;
};
StopPoint g_stop;
void ThrowAt(Stage stage, const fs::path&, std::string_view) {
    if (stage == g_stop.stage && --g_stop.hits == 0) throw Stopped{};
}

// Sets the stop for one save and always takes the hook away again.
class StopSaveAt {
public:
    StopSaveAt(Stage stage, int hits) {
        g_stop = {stage, hits};
        AtomicFile::SetStageHookForTesting(&ThrowAt);
    }
    ~StopSaveAt() { AtomicFile::SetStageHookForTesting(nullptr); }
    StopSaveAt(const StopSaveAt&) = delete;
    StopSaveAt& operator=(const StopSaveAt&) = delete;
};

// Saves value into all three records, the way a won level changes them together.
void SetAll(DataContainer& container, int32_t value) {
    auto& inventory = container.Get<UserInventory>();
    inventory.AddItem("Coins", value - inventory.GetItemCount("Coins"));
    container.Get<PlayerData>().SetPlayerLevel(value);
    container.Get<AdsDataContainer>().SetNextInterTime(value);
}

// The three values the next start loads, or -1 for a record of another save point.
int32_t LoadedSavePoint() {
    DataContainer loaded;
    const int32_t coins = loaded.Get<UserInventory>().GetItemCount("Coins");
    const bool same = loaded.Get<PlayerData>().Level() == coins &&
                      loaded.Get<AdsDataContainer>().NextShowInterTime() == coins;
    return same ? coins : -1;
}

bool NothingStagedLeft() {
    for (const auto& entry : fs::directory_iterator(SavesDir())) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".tmp") || name == "SavePoint.journal") return false;
    }
    return true;
}

// A save stopped where the marker is written but no record renamed yet: the state every
// damaged-marker case starts from.
void StopWithMarkerWritten() {
    {
        DataContainer container;
        SetAll(container, 1);
        ASSERT_TRUE(container.Save());
    }
    DataContainer container;
    SetAll(container, 2);
    StopSaveAt stop(Stage::Replaced, 1);
    ASSERT_THROW(container.Save(), Stopped);
    ASSERT_TRUE(fs::exists(SavesDir() / "SavePoint.journal"));
}

}  // namespace

// Per save, Created to Flushed are reached four times (three records, then the marker), and
// Replaced four times (the marker, then each record). Whatever step a save stops after, the
// next start loads one save point: the old one until the marker is in place, the new one
// from then on, finishing the renames itself.
TEST(SavePoint, SaveStoppedAfterAnyStepLoadsAllOldOrAllNewRecords) {
    for (Stage stage : kStages) {
        for (int hits = 1; hits <= 5; ++hits) {
            SCOPED_TRACE(::testing::Message() << "stage " << static_cast<int>(stage) << ", hit " << hits);
            HeadlessWorld world;
            {
                DataContainer container;
                SetAll(container, 1);
                ASSERT_TRUE(container.Save());
            }
            DataContainer container;
            SetAll(container, 2);
            bool stopped = false;
            {
                StopSaveAt stop(stage, hits);
                try {
                    container.Save();
                } catch (const Stopped&) {
                    stopped = true;
                }
            }
            EXPECT_EQ(stopped, hits <= 4);
            const bool committed = !stopped || stage == Stage::Replaced;
            EXPECT_EQ(LoadedSavePoint(), committed ? 2 : 1);
            EXPECT_TRUE(NothingStagedLeft());
            EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
            // The stopped container (the same run, in a real game) saves normally next time.
            SetAll(container, 3);
            EXPECT_TRUE(container.Save());
            EXPECT_EQ(LoadedSavePoint(), 3);
        }
    }
}

// A save whose rename fails after the marker is written is finished by the next save.
TEST(SavePoint, RenameThatFailsIsFinishedByTheNextSave) {
    HeadlessWorld world;
    DataContainer container;
    SetAll(container, 1);
    ASSERT_TRUE(container.Save());
    SetAll(container, 2);
    // A folder with content where PlayerData.sav goes: renaming over it fails.
    fs::remove(SavesDir() / "PlayerData.sav");
    WriteText(SavesDir() / "PlayerData.sav" / "x", "x");
    EXPECT_FALSE(container.Save());
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Progress was saved only in part"));
    EXPECT_TRUE(fs::exists(SavesDir() / "SavePoint.journal"));
    EXPECT_TRUE(fs::exists(SavesDir() / "PlayerData.sav.tmp"));

    fs::remove_all(SavesDir() / "PlayerData.sav");
    SetAll(container, 3);
    // The interrupted save point is put in place first, then the new one over it.
    EXPECT_TRUE(container.Save());
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Finished an interrupted save"));
    EXPECT_EQ(LoadedSavePoint(), 3);
    EXPECT_TRUE(NothingStagedLeft());
}

// A marker that is incomplete, damaged or not ours stands for no save point: the staged
// files go and the previous save loads whole, without hanging or touching another path.
struct MarkerCase {
    const char* name;
    std::function<void(const fs::path& marker, std::string text)> spoil;
    const char* reasonFragment;
};
void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << c.name;
}

class SavePointBadMarker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(SavePointBadMarker, IsDroppedAndThePreviousSaveLoads) {
    HeadlessWorld world;
    StopWithMarkerWritten();
    const fs::path marker = SavesDir() / "SavePoint.journal";
    const fs::path victim = SavesDir().parent_path() / "victim.sav";
    WriteText(victim, "precious");
    std::string text = ReadText(marker);
    fs::remove(marker);
    GetParam().spoil(marker, text);

    EXPECT_EQ(LoadedSavePoint(), 1);
    EXPECT_TRUE(NothingStagedLeft());
    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, marker.string()));
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, GetParam().reasonFragment));
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavePointBadMarker,
    ::testing::Values(
        MarkerCase{"Truncated",
                   [](const fs::path& m, std::string text) { WriteText(m, text.substr(0, text.size() - 4)); },
                   "it is incomplete"},
        MarkerCase{"Empty", [](const fs::path& m, std::string) { WriteText(m, ""); },
                   "does not start with the save point header"},
        MarkerCase{"NameIsAPath",
                   [](const fs::path& m, std::string text) {
                       WriteText(m, Replace(text, "PlayerData.sav", "../victim.sav"));
                   },
                   "is not a record file"},
        MarkerCase{"AbsolutePath",
                   [](const fs::path& m, std::string text) {
                       WriteText(m, Replace(text, "PlayerData.sav",
                                            (m.parent_path().parent_path() / "victim.sav").string()));
                   },
                   "is not a record file"},
        MarkerCase{"RemovalOfAPath",
                   [](const fs::path& m, std::string text) {
                       WriteText(m, Replace(text, "\nend\n", "\n../victim.sav remove\nend\n"));
                   },
                   "is not a record file"},
        MarkerCase{"ChecksumOfOtherText",
                   [](const fs::path& m, std::string text) {
                       const size_t line = text.find("PlayerData.sav");
                       const size_t digit = text.find('\n', line) - 1;
                       text[digit] = text[digit] == '0' ? '1' : '0';
                       WriteText(m, text);
                   },
                   "its staged files do not match it"},
        MarkerCase{"OverTheSizeLimit",
                   [](const fs::path& m, std::string text) { WriteText(m, text + std::string(9000, '\n')); },
                   "larger than the limit of 8 KiB"},
        MarkerCase{"Fifo", [](const fs::path& m, std::string) { ::mkfifo(m.c_str(), 0600); },
                   "not a regular file"},
        MarkerCase{"LinkToAGoodMarker",
                   [](const fs::path& m, std::string text) {
                       const fs::path elsewhere = m.parent_path().parent_path() / "marker";
                       WriteText(elsewhere, text);
                       fs::create_symlink(elsewhere, m);
                   },
                   "not a regular file"}),
    [](const auto& test) { return std::string(test.param.name); });
