/*
 * Exercises DataContainer against real files in the SavesDir() folder, comparing their bytes with
 * golden files and reading its messages from the HeadlessWorld log. A record moves in two steps:
 * the first Get of a type reads its file, or writes a default one if it is missing, and keeps the
 * object in memory; Save later writes the objects back through a temporary file beside the target.
 * The tests make the world before the container, and files meant to be loaded must be planted
 * before the first Get of their type. To prove that something reached the disk, a test reads the
 * file itself or opens a fresh container, since the old one would answer from memory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/testing/HeadlessWorld.h"
#include "packages/ads/Runtime/Data/AdsDataContainer.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/PlayerData.h"
#include "packages/userprofile/UserInventory.h"
#include "tests/packages/savesystem/SaveTestSupport.h"

using com::velmoor::ads::Runtime::Data::AdsDataContainer;
using com::velmoor::savesystem::Runtime::Base::DataContainer;
using com::velmoor::userprofile::PlayerData;
using com::velmoor::userprofile::UserInventory;
using engine::LogLevel;
using engine::testing::HeadlessWorld;
using namespace savetest;
namespace fs = std::filesystem;

namespace {
// The corrupt-file name under the pinned test clock.
const std::string kAside = ".corrupt-1700000000";
}  // namespace

TEST(DataContainer, FirstStartCreatesTheFolderAndEachDefaultFileBeforeReturning) {
    HeadlessWorld world;
    DataContainer container;
    // Constructing the container must leave the disk alone, so the folder can only come from the
    // Get below.
    ASSERT_FALSE(fs::exists(SavesDir()));

    container.Get<UserInventory>();
    EXPECT_EQ(ReadText(SavesDir() / "UserInventory.sav"), Golden("UserInventory.new.sav"));
    // Files are created per requested type: asking for the inventory must not bring a player file
    // into being.
    EXPECT_FALSE(fs::exists(SavesDir() / "PlayerData.sav"));

    container.Get<PlayerData>();
    EXPECT_EQ(ReadText(SavesDir() / "PlayerData.sav"), Golden("PlayerData.new.sav"));
    container.Get<AdsDataContainer>();
    EXPECT_EQ(ReadText(SavesDir() / "AdsDataContainer.sav"), Golden("AdsDataContainer.new.sav"));
    // A missing file is a normal first start, so creating the defaults may not log an error.
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

// TryUpdateItem changes the object in memory alone. The file has to match the new-player golden
// file after the credit and the 120-coin one after Save, which catches both an early write and a
// lost one.
TEST(DataContainer, CreditedCoinsReachTheFileOnlyWhenSaved) {
    HeadlessWorld world;
    DataContainer container;
    auto& inventory = container.Get<UserInventory>();
    ASSERT_TRUE(inventory.TryUpdateItem("Coins", 120));
    EXPECT_EQ(ReadText(SavesDir() / "UserInventory.sav"), Golden("UserInventory.new.sav"));

    container.Save();
    EXPECT_EQ(ReadText(SavesDir() / "UserInventory.sav"), Golden("UserInventory.120coins.sav"));
}

TEST(DataContainer, RepeatedRequestsReturnTheSameObjectAndReadTheFileOnce) {
    HeadlessWorld world;
    DataContainer container;
    auto& first = container.Get<PlayerData>();
    first.SetPlayerLevel(4);
    // Memory now holds level 4 and the file 9. A second read would yield 9 and a new default
    // object 0, so getting 4 below rules out both.
    WriteText(SavesDir() / "PlayerData.sav", R"({"level": 9})");

    auto& second = container.Get<PlayerData>();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.Level(), 4);
}

TEST(DataContainer, MissingMembersKeepDefaultsAndUnknownMembersAreIgnored) {
    HeadlessWorld world;
    // "Level" differs from "level" in case and counts as an unknown member. The "$type" inside the
    // other unknown member names a type that does not exist, yet must cause no error, because a
    // skipped member's type is not checked; the same kind of tag inside the known "intFields" is
    // refused in the UnknownNestedType case.
    const std::string oldFile = R"({
  "$type": "com.velmoor.userprofile.PlayerData, com.velmoor.userprofile.runtime",
  "level": 3,
  "Level": 3,
  "addedInAFutureVersion": {"$type": "Whatever, anywhere", "x": [1, 2]}
})";
    WriteText(SavesDir() / "PlayerData.sav", oldFile);
    // This file has no "$type" at all, so the tag has to be optional at the root.
    WriteText(SavesDir() / "UserInventory.sav", R"({"inventoryItems": {"Coins": 7}})");

    DataContainer container;
    auto& player = container.Get<PlayerData>();
    EXPECT_EQ(player.Level(), 3);
    // Members absent from the file keep their initial state: no last result, and a field
    // collection that is empty but usable.
    EXPECT_FALSE(player.LastLevelResult().has_value());
    EXPECT_FALSE(player.IntFields().HasField("anything"));
    EXPECT_EQ(container.Get<UserInventory>().GetItemCount("Coins"), 7);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
    // Loading leaves the file alone; it is rewritten in full at the next save.
    EXPECT_EQ(ReadText(SavesDir() / "PlayerData.sav"), oldFile);
}

TEST(DataContainer, EveryMemberReadsBackAfterASave) {
    HeadlessWorld world;
    {
        // The inner scope destroys this container before the next one is made, so the values
        // checked afterwards can only have come through the files.
        DataContainer container;
        auto& player = container.Get<PlayerData>();
        player.SetInstallTime(123);
        player.SetPlayerLevel(41);
        player.SetStartLevelTime(1'700'000'123);
        player.SetLastLevelResult("win");
        player.SetLastLevelNumber(-2);
        // 0.1 has no exact binary form, which makes it a good probe for rounding on the way to
        // text and back.
        player.SetLastLevelProgress(0.1f);
        player.IntFields().AddField("bestStreak", 12);
        player.FloatFields().AddField("volume", 0.75f);
        player.BooleanFields().AddField("haptics", true);
        // Non-ASCII letters and embedded quotes need correct UTF-8 and escaping in both
        // directions.
        player.StringFields().AddField("name", "Ünïcødé \"quoted\"");
        container.Get<AdsDataContainer>().SetNextInterTime(1'700'000'777);
        container.Get<UserInventory>().AddItem("Coins", 5);
        container.Save();
    }
    DataContainer reloaded;
    auto& player = reloaded.Get<PlayerData>();
    EXPECT_TRUE(player.DataInitialized());
    EXPECT_EQ(player.InstallTime(), 123);
    EXPECT_EQ(player.Level(), 41);
    EXPECT_EQ(player.StartLevelTime(), 1'700'000'123);
    EXPECT_EQ(player.LastLevelResult(), "win");
    EXPECT_EQ(player.LastLevelNumber(), -2);
    EXPECT_EQ(player.LastLevelProgress(), 0.1f);
    // GetField returns a wrapper, and Value() takes the number out of it. The four collections are
    // checked separately because each holds another value type.
    EXPECT_EQ(player.IntFields().GetField("bestStreak").Value(), 12);
    EXPECT_EQ(player.FloatFields().GetField("volume").Value(), 0.75f);
    EXPECT_TRUE(player.BooleanFields().GetField("haptics").Value());
    EXPECT_EQ(player.StringFields().GetField("name").Value(), "Ünïcødé \"quoted\"");
    EXPECT_EQ(reloaded.Get<AdsDataContainer>().NextShowInterTime(), 1'700'000'777);
    EXPECT_EQ(reloaded.Get<UserInventory>().GetItemCount("Coins"), 5);
    // What was read writes back byte for byte.
    EXPECT_EQ(player.SerializeData(), ReadText(SavesDir() / "PlayerData.sav"));
    // The comma in the searched text matters: it shows that the number ends after 0.1, where a
    // float widened to double would print as 0.10000000149011612.
    EXPECT_NE(ReadText(SavesDir() / "PlayerData.sav").find("\"lastLevelProgress\": 0.1,"), std::string::npos);
}

// A bad file never crashes the game nor gets overwritten: it is kept aside, logged, and
// the record starts from defaults.
struct BadFileCase {
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    const char* file;  // "PlayerData.sav" or "UserInventory.sav"
    // An owning string, since several cases assemble their content at run time. It is also the
    // exact text expected in the set-aside copy.
    std::string content;
    // Searched for within the logged line, so it needs to hold just the part that identifies the
    // cause, such as a JSON path or the broken limit.
    const char* reasonFragment;
};
// GoogleTest finds this overload through the parameter's type and uses it when it describes a
// case. Without it the struct would be shown as raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs no set-up of its own; it exists to hand a BadFileCase to the test through GetParam().
class DataContainerBadFile : public ::testing::TestWithParam<BadFileCase> {};

// One of the two record files is bad and the other is missing, so the same checks serve both kinds
// of case: both records end up with defaults, and a single error is logged for the bad one. The
// ads file is valid and shows that the damage stays confined to one record.
TEST_P(DataContainerBadFile, IsKeptAsideLoggedAndReplacedByDefaults) {
    const auto& param = GetParam();
    HeadlessWorld world;
    WriteText(SavesDir() / param.file, param.content);
    WriteText(SavesDir() / "AdsDataContainer.sav", R"({"nextShowInterTime": 55})");

    DataContainer container;
    auto& player = container.Get<PlayerData>();
    auto& inventory = container.Get<UserInventory>();

    EXPECT_EQ(player.Level(), 0);
    EXPECT_EQ(inventory.GetItemCount("Coins"), 0);
    const std::string badPath = (SavesDir() / param.file).string();
    // Stops the test on a mismatch because the next line takes the last log entry, which needs a
    // log that is not empty. It also means that the missing file of the other record adds no
    // error.
    ASSERT_EQ(world.log().Count(LogLevel::Error), 1u);
    // Takes the last entry of the whole log, whatever its level, so nothing may be logged after
    // the error while the two records load.
    const std::string& line = world.log().Lines().back().text;
    EXPECT_NE(line.find(badPath), std::string::npos) << line;
    EXPECT_NE(line.find(param.reasonFragment), std::string::npos) << line;
    // The bad content has to survive byte for byte under the set-aside name, while the original
    // name already holds a fresh default file.
    EXPECT_EQ(ReadText(SavesDir() / (std::string(param.file) + kAside)), param.content);
    EXPECT_EQ(
        ReadText(SavesDir() / param.file),
        Golden(std::string(param.file) == "PlayerData.sav" ? "PlayerData.new.sav" : "UserInventory.new.sav"));
    // The other records are untouched.
    EXPECT_EQ(container.Get<AdsDataContainer>().NextShowInterTime(), 55);
}

// Kept without braces so that a case can open an object, insert this member first and append
// others after a comma.
const std::string kPlayerTag =
    R"("$type": "com.velmoor.userprofile.PlayerData, com.velmoor.userprofile.runtime")";

// The numeric cases fail at different stages. 1e400 exceeds even a double and fails in the parser,
// while 1e39 parses but is above the float maximum of about 3.4e38. 4294967296 is 2^32, which
// would turn into 0 if it were cut to 32 bits instead of refused. In the size case the padding
// alone is 16 << 20 = 16777216 bytes, exactly 16 MiB, so the JSON around it takes the file over
// the limit. Golden is called while this list is built, outside any HeadlessWorld, and the closing
// lambda supplies the test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataContainerBadFile,
    ::testing::Values(
        BadFileCase{"Empty", "PlayerData.sav", "", "unexpected end of input"},
        BadFileCase{"Truncated", "PlayerData.sav", Golden("PlayerData.new.sav").substr(0, 300),
                    "parse error"},
        BadFileCase{"StringForNumber", "PlayerData.sav", R"({"level": "3"})",
                    "/level: expected a 32-bit integer"},
        BadFileCase{"HugeInteger", "PlayerData.sav", R"({"level": 99999999999})",
                    "does not fit a 32-bit integer"},
        BadFileCase{"IntegerBeyond64Bits", "PlayerData.sav", R"({"level": 123456789012345678901234567890})",
                    "/level"},
        BadFileCase{"FloatOutOfRange", "PlayerData.sav", R"({"lastLevelProgress": 1e39})",
                    "does not fit a float"},
        BadFileCase{"NumberOverflow", "PlayerData.sav", R"({"lastLevelProgress": 1e400})", "number overflow"},
        BadFileCase{"UnknownRootType", "PlayerData.sav", R"({"$type": "System.Diagnostics.Process, System"})",
                    "type \"System.Diagnostics.Process, System\" is not allowed"},
        BadFileCase{"WrongRecordType", "PlayerData.sav",
                    R"({"$type": "com.velmoor.userprofile.UserInventory, com.velmoor.userprofile.runtime"})",
                    "not allowed"},
        BadFileCase{
            "UnknownNestedType", "PlayerData.sav",
            "{" + kPlayerTag + R"(, "intFields": {"fields": {"x": {"$type": "Evil, evil", "Value": 1}}}})",
            "/intFields/fields/x/$type"},
        BadFileCase{"NullContainer", "PlayerData.sav", R"({"intFields": null})",
                    "/intFields: expected an object"},
        BadFileCase{"NotUtf8", "PlayerData.sav", "{\"lastLevelResult\": \"\xff\xfe\"}", "UTF-8"},
        BadFileCase{"NotAnObject", "PlayerData.sav", "[1, 2, 3]", "expected an object, found an array"},
        BadFileCase{"CountAsString", "UserInventory.sav", R"({"inventoryItems": {"Coins": "lots"}})",
                    "/inventoryItems/Coins"},
        BadFileCase{"HugeCount", "UserInventory.sav", R"({"inventoryItems": {"Coins": 4294967296}})",
                    "does not fit a 32-bit integer"},
        // An unknown member is skipped, but it still has to be parsed: nested this deep it
        // used to overflow the stack at every start.
        BadFileCase{"NestedTooDeep", "PlayerData.sav",
                    "{\"future\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
                    "nested deeper than the limit of 256"},
        BadFileCase{"OverTheSizeLimit", "UserInventory.sav",
                    R"({"inventoryItems": {}, "pad": ")" + std::string(16u << 20, 'x') + "\"}",
                    "is larger than the limit of 16 MiB"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(DataContainer, DirectoryWhereTheFileBelongsIsMovedAsideWithItsContent) {
    HeadlessWorld world;
    // Writing a file below "PlayerData.sav" makes that name a directory, which cannot be read as a
    // save.
    WriteText(SavesDir() / "PlayerData.sav" / "inner.txt", "keep me");
    DataContainer container;
    EXPECT_EQ(container.Get<PlayerData>().Level(), 0);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "is not a regular file"));
    // The directory moves as a whole, so its inner file is found under the new name.
    EXPECT_EQ(ReadText(SavesDir() / ("PlayerData.sav" + kAside) / "inner.txt"), "keep me");
    EXPECT_EQ(ReadText(SavesDir() / "PlayerData.sav"), Golden("PlayerData.new.sav"));
}

// Opening a FIFO for reading normally waits until a writer appears, and there is none here. A
// loader that opened it that way would hang the test instead of failing it, so the file type has
// to be noticed without such a wait.
TEST(DataContainer, FifoWhereTheFileBelongsIsMovedAsideWithoutBlocking) {
    HeadlessWorld world;
    // mkfifo does not create parent folders, and no container has made the saves folder yet.
    fs::create_directories(SavesDir());
    ASSERT_EQ(::mkfifo((SavesDir() / "PlayerData.sav").c_str(), 0600), 0);
    DataContainer container;
    EXPECT_EQ(container.Get<PlayerData>().Level(), 0);
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "is not a regular file"));
    // Looks at the type without opening the entry, since reading the moved FIFO could block as
    // well.
    EXPECT_EQ(fs::symlink_status(SavesDir() / ("PlayerData.sav" + kAside)).type(), fs::file_type::fifo);
    EXPECT_EQ(ReadText(SavesDir() / "PlayerData.sav"), Golden("PlayerData.new.sav"));
}

TEST(DataContainer, PlantedLinkAtTheTemporaryFileIsReplacedNotFollowed) {
    HeadlessWorld world;
    DataContainer container;
    // Loads the record and writes its default file before the link exists, so the link can only
    // affect the Save below.
    container.Get<PlayerData>();
    // Lies outside the saves folder, where a write that followed the link would do its damage.
    const fs::path victim = SavesDir().parent_path() / "victim.txt";
    WriteText(victim, "precious");
    fs::create_symlink(victim, SavesDir() / "PlayerData.sav.tmp");
    container.Get<PlayerData>().SetPlayerLevel(4);
    container.Save();
    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_NE(ReadText(SavesDir() / "PlayerData.sav").find("\"level\": 4,"), std::string::npos);
    // symlink_status examines the link itself, so a leftover link would be noticed even if its
    // target were gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(SavesDir() / "PlayerData.sav.tmp")));
}

// The pinned clock gives both bad files the same time stamp, so the plain set-aside name is
// already taken the second time. The second file then gets "-1" appended, as in
// "PlayerData.sav.corrupt-1700000000-1".
TEST(DataContainer, SecondBadFileInTheSameSecondDoesNotReplaceTheFirst) {
    HeadlessWorld world;
    WriteText(SavesDir() / "PlayerData.sav", "first");
    {
        DataContainer container;
        container.Get<PlayerData>();
    }
    WriteText(SavesDir() / "PlayerData.sav", "second");
    {
        // A new container is needed because the first one would return its loaded object without
        // reading the file again.
        DataContainer container;
        container.Get<PlayerData>();
    }
    EXPECT_EQ(ReadText(SavesDir() / ("PlayerData.sav" + kAside)), "first");
    EXPECT_EQ(ReadText(SavesDir() / ("PlayerData.sav" + kAside + "-1")), "second");
}

// One save point: the coins of a won level never reach the disk without the level, or a
// replay would pay them again. A failed save is retried whole by the next one.
TEST(DataContainer, ASaveThatFailsForOneRecordReplacesNoneAndTheNextSaveWritesThemAll) {
    HeadlessWorld world;
    DataContainer container;
    auto& inventory = container.Get<UserInventory>();
    auto& player = container.Get<PlayerData>();
    auto& ads = container.Get<AdsDataContainer>();
    inventory.AddItem("Coins", 3);
    player.SetPlayerLevel(8);
    ads.SetNextInterTime(99);
    // Something in the way of PlayerData's temporary file.
    fs::create_directories(SavesDir() / "PlayerData.sav.tmp");

    // One record that cannot be written makes the result false for the whole save, even though the
    // other two have nothing in their way.
    EXPECT_FALSE(container.Save());

    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Progress was not saved"));
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, (SavesDir() / "PlayerData.sav").string()));
    EXPECT_EQ(ReadText(SavesDir() / "PlayerData.sav"), Golden("PlayerData.new.sav"));
    // The inventory could have been written, but its three new coins must stay off the disk as
    // long as level 8 is not there.
    EXPECT_EQ(ReadText(SavesDir() / "UserInventory.sav"), Golden("UserInventory.new.sav"));
    EXPECT_FALSE(fs::exists(SavesDir() / "UserInventory.sav.tmp")) << "staged files are removed";
    {
        DataContainer reloaded;
        EXPECT_EQ(reloaded.Get<UserInventory>().GetItemCount("Coins"), 0);
    }

    // The obstacle is an empty directory, so a plain remove is enough.
    fs::remove(SavesDir() / "PlayerData.sav.tmp");
    // No setter runs between the two saves, so the container must still hold the changes of the
    // failed one and write them now.
    EXPECT_TRUE(container.Save());
    DataContainer reloaded;
    EXPECT_EQ(reloaded.Get<UserInventory>().GetItemCount("Coins"), 3);
    EXPECT_EQ(reloaded.Get<PlayerData>().Level(), 8);
    EXPECT_EQ(reloaded.Get<AdsDataContainer>().NextShowInterTime(), 99);
}

TEST(DataContainer, ReadOnlyFolderLosesNothing) {
    HeadlessWorld world;
    DataContainer container;
    auto& player = container.Get<PlayerData>();
    player.SetPlayerLevel(5);
    // Puts level 5 on disk as the last good state, which the failed save of level 6 has to leave
    // intact.
    container.Save();
    {
        ReadOnlyFolder readOnly(SavesDir());
        if (!readOnly.ok()) GTEST_SKIP() << "cannot make a folder read-only here";
        player.SetPlayerLevel(6);
        EXPECT_FALSE(container.Save());
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, "Progress was not saved"));
        // Makes the folder writable again for the later save, which must succeed.
        readOnly.Restore();
    }
    EXPECT_NE(ReadText(SavesDir() / "PlayerData.sav").find("\"level\": 5,"), std::string::npos);
    EXPECT_FALSE(fs::exists(SavesDir() / "PlayerData.sav.tmp"));
    // Level 6 was set before the failed attempt and is not set again, so it reaches the file only
    // if the failure did not discard it.
    container.Save();
    EXPECT_NE(ReadText(SavesDir() / "PlayerData.sav").find("\"level\": 6,"), std::string::npos);
}

TEST(DataContainer, BadFileThatCannotBeKeptAsideIsNeverOverwritten) {
    HeadlessWorld world;
    WriteText(SavesDir() / "PlayerData.sav", "{ broken");
    {
        ReadOnlyFolder readOnly(SavesDir());
        if (!readOnly.ok()) GTEST_SKIP() << "cannot make a folder read-only here";
        DataContainer container;
        // The game can go on with defaults in memory, although the broken file still occupies the
        // record's name.
        auto& player = container.Get<PlayerData>();
        EXPECT_EQ(player.Level(), 0);
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, "could not be kept aside"));
        // Write access returns before the save on purpose: from here on the folder no longer
        // prevents a write, so only the container's memory of the failed set-aside can protect the
        // file.
        readOnly.Restore();
        player.SetPlayerLevel(3);
        container.Save();
        // Leaving the record out is reported as a warning, so the lost progress can be traced in
        // the log.
        EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "was not written"));
    }
    EXPECT_EQ(ReadText(SavesDir() / "PlayerData.sav"), "{ broken");
}

TEST(DataContainer, ReadOnlyContainerLoadsRecordsButNeverTouchesAFile) {
    HeadlessWorld world;
    WriteText(SavesDir() / "PlayerData.sav", R"({"level": 2})");
    WriteText(SavesDir() / "UserInventory.sav", "{not json");
    // The planted files cover a valid and an unreadable record, and the ads file is missing. In
    // the default mode the last two would lead to a set-aside copy and a newly created file.
    DataContainer container(DataContainer::Access::ReadOnly);

    auto& player = container.Get<PlayerData>();
    EXPECT_EQ(player.Level(), 2);
    auto& inventory = container.Get<UserInventory>();
    EXPECT_EQ(inventory.GetItemCount("Coins"), 0) << "an unreadable file gives the defaults";
    container.Get<AdsDataContainer>();
    // Changes two records in memory so that the Save below would have something to write if the
    // mode did not hold it back.
    player.SetPlayerLevel(7);
    ASSERT_TRUE(inventory.TryUpdateItem("Coins", 120));
    container.Save();

    EXPECT_EQ(ReadText(SavesDir() / "PlayerData.sav"), R"({"level": 2})");
    EXPECT_EQ(ReadText(SavesDir() / "UserInventory.sav"), "{not json");
    EXPECT_FALSE(fs::exists(SavesDir() / "AdsDataContainer.sav"));
    // Counting the entries catches leftovers under any name: the two planted files are expected,
    // and a set-aside copy or temporary file would make it three.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(SavesDir())) ++files;
    EXPECT_EQ(files, 2u) << "nothing set aside, no temporary file left";
}

// A quit (SIGTERM, Ctrl+C) while a large save is read stops the reading at its next step: the
// record starts from its defaults for the rest of the run and the save at quit leaves its
// file exactly as it was, never setting it aside.
TEST(DataContainer, QuitWhileReadingALargeSaveStopsTheReadingAndLeavesTheFileAsItIs) {
    HeadlessWorld world;
    const std::string large = LargeInventory(20000);
    WriteText(SavesDir() / "UserInventory.sav", large);
    {
        DataContainer container;
        // Loads the file completely without a quit request first, so the defaults seen later are
        // due to the quit and not to the size or content of the file.
        ASSERT_EQ(container.Get<UserInventory>().GetItemCount("item_19999"), 999) << "a legal save";
    }
    // The quit request is state of the whole process, not of the world. Clearing it in the
    // destructor also covers an early return from a failed assertion, so that later tests do not
    // start with a quit pending.
    struct QuitSignal {
        QuitSignal() { engine::Application::QuitFromSignal(); }
        ~QuitSignal() { engine::Application::ForgetQuitSignalForTesting(); }
    } quit;
    // Has to be a new container made after the request, because the earlier one had already
    // finished reading.
    DataContainer container;
    auto& inventory = container.Get<UserInventory>();
    EXPECT_EQ(inventory.GetItemCount("Coins"), 0);
    EXPECT_TRUE(world.log().Contains(LogLevel::Info, "Stopped reading save file"));
    // A small record still loads: it is read before the next look at the quit request.
    WriteText(SavesDir() / "PlayerData.sav", R"({"level": 4})");
    EXPECT_EQ(container.Get<PlayerData>().Level(), 4);
    // Leaving out the interrupted inventory does not count as a failure, so the save at quit still
    // reports success.
    EXPECT_TRUE(container.Save());
    EXPECT_EQ(ReadText(SavesDir() / "UserInventory.sav"), large);
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 0u);
    for (const auto& entry : fs::directory_iterator(SavesDir()))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
}
