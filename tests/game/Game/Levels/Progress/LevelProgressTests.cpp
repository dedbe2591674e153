// Where the player is and what the levels screen lists and plays, over the real saves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/HeadlessWorld.h"
#include "game/Game/Levels/Progress/LevelProgress.h"
#include "packages/savesystem/Runtime/Base/DataContainer.h"
#include "packages/userprofile/PlayerData.h"
#include "packages/userprofile/UserProfile.h"
#include "tests/packages/savesystem/SaveTestSupport.h"

using com::velmoor::savesystem::Runtime::Base::DataContainer;
using com::velmoor::userprofile::PlayerData;
using com::velmoor::userprofile::UserProfile;
using Game::Levels::Progress::LevelProgress;
using Game::Levels::Progress::PlayedLevels;

namespace {

// A profile at `level` over saves that may already hold a best-stars record, and an order
// of three levels, so a few numbers lie past its end.
struct Progress {
    engine::testing::HeadlessWorld world;
    std::unique_ptr<DataContainer> data;
    std::unique_ptr<UserProfile> profile;
    std::shared_ptr<Game::Levels::LevelsOrderConfig> order =
        std::make_shared<Game::Levels::LevelsOrderConfig>();
    std::unique_ptr<LevelProgress> progress;

    explicit Progress(int32_t level, const std::string& playedLevels = {}) {
        savetest::WriteText(savetest::SavesDir() / "PlayerData.sav",
                            R"({"level": )" + std::to_string(level) + "}");
        if (!playedLevels.empty())
            savetest::WriteText(savetest::SavesDir() / "PlayedLevels.sav", playedLevels);
        order->levelsOrder = {"Level_A", "Level_B", "Level_C"};
        data = std::make_unique<DataContainer>();
        profile = std::make_unique<UserProfile>(*data);
        progress = std::make_unique<LevelProgress>(*data, *profile, order);
    }
    // What a load of the game scene tells the progress.
    void Load() {
        const auto& replay = progress->CurrentReplay();
        progress->OnLevelLoaded(replay ? replay->name : order->levelsOrder[profile->Level() % 3]);
    }
    std::vector<LevelProgress::Entry> Entries() const {
        std::vector<LevelProgress::Entry> entries;
        for (int32_t n = 0; n < progress->EntryCount(); ++n) entries.push_back(progress->EntryAt(n));
        return entries;
    }
};

std::string Record(const std::string& levels) {
    return R"({"levels": {"$values": [)" + levels + "]}}";
}

}  // namespace

TEST(LevelProgress, ASaveWithoutTheRecordListsEveryLevelUpToTheCurrentWithNoStarsYet) {
    Progress p(2);
    const auto entries = p.Entries();
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& e : entries) {
        SCOPED_TRACE(e.number);
        EXPECT_EQ(e.bestStars, 0);
        EXPECT_TRUE(e.playable);
        EXPECT_EQ(e.current, e.number == 2);
    }
    EXPECT_TRUE(std::filesystem::exists(savetest::SavesDir() / "PlayedLevels.sav"))
        << "created with defaults";
}

// Past the end of the order a number is known only by the level won under it; a level the
// order no longer lists is not played again.
TEST(LevelProgress, PastTheOrderOnlyTheLevelsWonThereArePlayable) {
    Progress p(6, Record(R"({"level": 3, "name": "Level_B", "bestStars": 2},
                            {"level": 5, "name": "Level_Gone", "bestStars": 3})"));
    const auto entries = p.Entries();
    ASSERT_EQ(entries.size(), 7u);
    const bool playable[] = {true, true, true, true, false, false, true};
    const int stars[] = {0, 0, 0, 2, 0, 3, 0};
    for (size_t n = 0; n < entries.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(entries[n].playable, playable[n]);
        EXPECT_EQ(entries[n].bestStars, stars[n]);
    }
    EXPECT_FALSE(p.progress->Choose(4));
    EXPECT_FALSE(p.progress->Choose(7)) << "not listed yet";
    EXPECT_FALSE(p.progress->CurrentReplay());
    ASSERT_TRUE(p.progress->Choose(3));
    EXPECT_EQ(p.progress->CurrentReplay()->name, "Level_B");
    EXPECT_EQ(p.progress->CurrentReplay()->position, 1);
}

// A replay keeps the player's place: its win records its own stars, a restart replays it
// again, and next goes back to the player's level instead of on from the replayed one.
TEST(LevelProgress, AReplayRecordsItsStarsAndNextReturnsToThePlayersLevel) {
    Progress p(2, Record(R"({"level": 0, "name": "Level_A", "bestStars": 1})"));
    p.Load();
    ASSERT_TRUE(p.progress->Choose(0));
    for (int restart = 0; restart < 2; ++restart) {
        p.Load();
        EXPECT_EQ(p.progress->PlayingNumber(), 0);
        ASSERT_TRUE(p.progress->CurrentReplay());
    }
    p.progress->RecordWin(3);
    EXPECT_EQ(p.progress->EntryAt(0).bestStars, 3);
    EXPECT_EQ(p.progress->CurrentNumber(), 2) << "a replay's win passes nothing";
    p.progress->Next();
    EXPECT_FALSE(p.progress->CurrentReplay());
    EXPECT_EQ(p.profile->Level(), 2);
    p.Load();
    EXPECT_EQ(p.progress->PlayingNumber(), 2);
    p.progress->RecordWin(2);
    p.progress->Next();
    EXPECT_EQ(p.profile->Level(), 3) << "outside a replay next goes on";
    EXPECT_EQ(p.data->Get<PlayedLevels>().Find(2)->name, "Level_C");
}

// Won, the player has passed the level even before next: the screen lists the following
// one as current, and choosing anything moves the level index on exactly once.
TEST(LevelProgress, ChoosingAfterAWinPassesTheWonLevelOnce) {
    for (const int32_t chosen : {1, 3}) {
        SCOPED_TRACE(chosen);
        Progress p(2);
        p.Load();
        p.progress->RecordWin(2);
        EXPECT_EQ(p.progress->CurrentNumber(), 3);
        EXPECT_EQ(p.progress->EntryCount(), 4);
        EXPECT_TRUE(p.progress->EntryAt(3).current);
        ASSERT_TRUE(p.progress->Choose(chosen));
        ASSERT_TRUE(p.progress->Choose(chosen)) << "a second tap before the load";
        EXPECT_EQ(p.profile->Level(), 3);
        EXPECT_EQ(p.progress->CurrentReplay().has_value(), chosen != 3);
        EXPECT_EQ(p.progress->EntryAt(2).bestStars, 2);
    }
}

// The skip of a failed replay leaves it; a skip of the player's own level keeps the level.
TEST(LevelProgress, ASkipLeavesAReplayForThePlayersLevel) {
    Progress p(2);
    ASSERT_TRUE(p.progress->Choose(1));
    p.progress->Skip();
    EXPECT_FALSE(p.progress->CurrentReplay());
    p.progress->Skip();
    EXPECT_EQ(p.profile->Level(), 2);
}
