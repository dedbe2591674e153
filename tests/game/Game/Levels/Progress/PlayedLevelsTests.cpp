// The best-stars record in its own save file: written and read back as it was, never
// lowered, and a bad file set aside like every other save's.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/testing/HeadlessWorld.h"
#include "game/Game/Levels/Progress/PlayedLevels.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/PlayerData.h"
#include "tests/packages/savesystem/SaveTestSupport.h"

using com::velmoor::savesystem::Runtime::Base::DataContainer;
using com::velmoor::userprofile::PlayerData;
using engine::LogLevel;
using engine::testing::HeadlessWorld;
using Game::Levels::Progress::PlayedLevels;
using namespace savetest;

namespace {

const std::string kAside = ".corrupt-1700000000";  // under the pinned test clock

TEST(PlayedLevelsRecord, ANewGameWritesAnEmptyRecordAndWinsReadBackAfterASave) {
    HeadlessWorld world;
    {
        DataContainer container;
        auto& played = container.Get<PlayedLevels>();
        EXPECT_TRUE(played.Levels().empty());
        // The file is on disk before any Save call, with the text of an empty record.
        EXPECT_EQ(ReadText(SavesDir() / "PlayedLevels.sav"), Golden("PlayedLevels.new.sav"));
        played.RecordWin(0, "Level_1", 3);
        played.RecordWin(7, "Level_6", 1);
        played.RecordWin(23, "Level_9", 2);  // past the order: the level picked at random
        ASSERT_TRUE(container.Save());
    }
    // The first container has left its scope, so this one can only get the wins from the file.
    DataContainer container;
    const auto& played = container.Get<PlayedLevels>();
    ASSERT_EQ(played.Levels().size(), 3u);
    for (const auto& [number, name, stars] :
         {std::tuple{0, "Level_1", 3}, std::tuple{7, "Level_6", 1}, std::tuple{23, "Level_9", 2}}) {
        SCOPED_TRACE(number);
        const PlayedLevels::Level* level = played.Find(number);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->name, name);
        EXPECT_EQ(level->bestStars, stars);
    }
    // A number that was never won gives null, not an entry with zero stars, so a caller must check
    // the pointer before reading it.
    EXPECT_EQ(played.Find(1), nullptr);
    // Loading and serializing again must not reorder entries or change the formatting.
    EXPECT_EQ(played.SerializeData(), ReadText(SavesDir() / "PlayedLevels.sav")) << "byte for byte";
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST(PlayedLevelsRecord, TheBestStarsNeverFallAndStayWithinZeroToThree) {
    PlayedLevels played;
    played.RecordWin(4, "Level_4", 2);
    // A worse replay leaves the entry as it was: after 2 stars, a win with 1 still reads 2.
    played.RecordWin(4, "Level_4", 1);
    EXPECT_EQ(played.Find(4)->bestStars, 2);
    played.RecordWin(4, "Level_4", 3);
    EXPECT_EQ(played.Find(4)->bestStars, 3);
    played.RecordWin(4, "Level_4", 0);
    EXPECT_EQ(played.Find(4)->bestStars, 3);
    // Out-of-range counts from a win are clamped and still make an entry: 9 is stored as 3, and -2
    // as 0. A save file gets no such leniency; there a count of 4 makes the whole record bad.
    played.RecordWin(5, "Level_14", 9);
    EXPECT_EQ(played.Find(5)->bestStars, 3);
    played.RecordWin(6, "Level_5", -2);
    EXPECT_EQ(played.Find(6)->bestStars, 0);
}

// One unreadable or invalid save: the text put on disk and a piece of the error line that must
// explain the refusal.
struct BadRecord {
    const char* name;
    std::string content;
    const char* reasonFragment;
};
// GoogleTest finds this overload by the parameter's type and prints the case name in its output in
// place of the struct's raw bytes.
void PrintTo(const BadRecord& c, std::ostream* os) {
    *os << c.name;
}
class PlayedLevelsBadFile : public ::testing::TestWithParam<BadRecord> {};

// Wraps the entries in the list form of the save, so a case spells out only the entry that is
// wrong. Several entries are passed as one comma-separated string.
std::string WithLevels(const std::string& values) {
    return R"({"levels": {"$values": [)" + values + "]}}";
}

}  // namespace

// Kept aside, logged, and the record starts with no stars; the player's other saves stay.
TEST_P(PlayedLevelsBadFile, IsKeptAsideAndTheRecordStartsEmpty) {
    const BadRecord& param = GetParam();
    HeadlessWorld world;
    WriteText(SavesDir() / "PlayedLevels.sav", param.content);
    // A good save beside the bad one shows that the failure stays within its own file: the
    // player's level must still read 6.
    WriteText(SavesDir() / "PlayerData.sav", R"({"level": 6})");
    DataContainer container;
    EXPECT_EQ(container.Get<PlayerData>().Level(), 6);
    EXPECT_TRUE(container.Get<PlayedLevels>().Levels().empty());
    // Exactly one error is allowed, and it must also be the last line logged, because the checks
    // below read the text from the end of the log.
    ASSERT_EQ(world.log().Count(LogLevel::Error), 1u);
    const std::string& line = world.log().Lines().back().text;
    EXPECT_NE(line.find("PlayedLevels.sav"), std::string::npos) << line;
    EXPECT_NE(line.find(param.reasonFragment), std::string::npos) << line;
    // The bad text survives unchanged under the old name plus the suffix, while the original name
    // already holds a new empty record.
    EXPECT_EQ(ReadText(SavesDir() / ("PlayedLevels.sav" + kAside)), param.content);
    EXPECT_EQ(ReadText(SavesDir() / "PlayedLevels.sav"), Golden("PlayedLevels.new.sav"));
}

// The fragments pin down where the reader stopped: the path names the field, and the number after
// $values is the entry's index from zero. For the level listed twice it is 1, so the second entry
// is blamed, not the first. 2147483647 fits a signed 32-bit integer, yet it is refused as a level
// number. The case names become parts of test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayedLevelsBadFile,
    ::testing::Values(
        BadRecord{"NotJson", "{\"levels\": [", "parse error"},
        BadRecord{"OtherRecordsType",
                  R"({"$type": "com.velmoor.userprofile.PlayerData, com.velmoor.userprofile.runtime"})",
                  "not allowed"},
        BadRecord{"LevelsNotAList", R"({"levels": {"0": 3}})", "/levels"},
        BadRecord{"EntryOfAnotherType",
                  WithLevels(R"({"$type": "Evil, evil", "level": 0, "name": "Level_1", "bestStars": 1})"),
                  "/levels/$values/0/$type"},
        BadRecord{"NegativeLevel", WithLevels(R"({"level": -1, "name": "Level_1", "bestStars": 1})"),
                  "/levels/$values/0/level: -1 is not a level number"},
        BadRecord{"LevelPastTheLast",
                  WithLevels(R"({"level": 2147483647, "name": "Level_1", "bestStars": 1})"),
                  "is not a level number"},
        BadRecord{"FourStars", WithLevels(R"({"level": 0, "name": "Level_1", "bestStars": 4})"),
                  "/levels/$values/0/bestStars: 4 is not a star count"},
        BadRecord{"StarsAsText", WithLevels(R"({"level": 0, "name": "Level_1", "bestStars": "3"})"),
                  "/levels/$values/0/bestStars"},
        BadRecord{"NameNotText", WithLevels(R"({"level": 0, "name": 7, "bestStars": 3})"),
                  "/levels/$values/0/name"},
        BadRecord{"MissingStars", WithLevels(R"({"level": 0, "name": "Level_1"})"),
                  "/levels/$values/0/bestStars: missing"},
        BadRecord{
            "LevelListedTwice",
            WithLevels(
                R"({"level": 2, "name": "Level_8", "bestStars": 1}, {"level": 2, "name": "Level_8", "bestStars": 3})"),
            "/levels/$values/1/level: level 2 is listed twice"}),
    [](const auto& test) { return std::string(test.param.name); });
